/*
 * Checks when the rating prompt appears, how the stars respond to taps and what a rating leads to.
 * Prompt loads the scene at a given level and replaces the system's URL opener and the toast
 * service with recording ones, so no test leaves the process. Tests tap buttons by their path and
 * then look at the recorded calls, the active objects and the stored answer.
 */
#include <gtest/gtest.h>

#include "platform/scene/Lifetime.h"
#include "platform/system/UrlLauncher.h"
#include "platform/ui/Button.h"
#include "progression/Profile.h"
#include "screens/Rate.h"
#include "services/ServicesDouble.h"
#include "support/LogCapture.h"
#include "support/SceneFixture.h"

using namespace emberhold::test;

namespace {

struct RecordingLauncher : platform::UrlLauncher {
    std::vector<std::string> opened;
    bool Launch(const std::string& url) override {
        opened.push_back(url);
        // Reports success, so the caller behaves as if the page had opened.
        return true;
    }
};

// The rate prompt of the fixture screen at `level`, with the opener and the toasts recorded.
struct Prompt {
    SceneFixture f;
    ServicesDouble services;
    RecordingLauncher launcher;
    // Refers into launcher, so it has to be declared after it.
    std::vector<std::string>& opened = launcher.opened;
    Rate* rate = nullptr;

    explicit Prompt(int level, int showed = -1) {
        platform::UrlLauncher::Install(&launcher);
        // A negative value leaves the key unset, which stands for a player who has not answered
        // yet. It is written before Load because the prompt decides during the load.
        if (showed >= 0) f.Prefs().SetInt(Rate::RATE_SHOWED_KEY, showed);
        Load(level);
    }
    // The launcher dies with this object, so it is uninstalled here; otherwise the platform would
    // keep a dangling pointer.
    ~Prompt() { platform::UrlLauncher::Install(nullptr); }
    void Load(int level) {
        Profile::Instance()->SetLevel(level);
        f.LoadScene("MetaScreens");
        f.Step();
        // Looked up again after each load, since the earlier prompt belonged to the previous
        // scene.
        rate = platform::FindObjectOfType<Rate>();
    }
    bool Shown() const { return rate && rate->content->ActiveInHierarchy(); }
    void Tap(const char* path) {
        platform::GameObject* root = rate->Owner().Parent();
        root->Find(path)->GetComponent<platform::Button>()->Click();
    }
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (const auto& star : rate->starGroup->Children())
            lit.push_back(star->Child(0).ActiveSelf());
        return lit;
    }
};

}  // namespace

TEST(Rate, ShowsOnlyAtItsLevelUntilAnswered) {
    struct Case {
        int level, showed;
        bool shown;
    };
    // A stored 0 counts as unanswered, while 1 and 3 both keep the prompt away.
    for (const Case& c : {Case{7, -1, false}, Case{8, -1, true}, Case{9, -1, false},
                          Case{8, 0, true}, Case{8, 1, false}, Case{8, 3, false}}) {
        Prompt p(c.level, c.showed);
        EXPECT_EQ(p.Shown(), c.shown) << c.level << " " << c.showed;
    }
}

TEST(Rate, StarsLightUpToTheTappedOne) {
    Prompt p(8);
    p.Tap("Rate/Content/Stars/Star5");
    EXPECT_EQ(p.Lit(), (std::vector<bool>{true, true, true, true, true}));
    p.Tap("Rate/Content/Stars/Star2");
    EXPECT_EQ(p.Lit(), (std::vector<bool>{true, true, false, false, false}));
    // The result counts from zero, so the second star gives 1. The lower tap also has to switch
    // off the stars lit by the higher one.
    EXPECT_EQ(p.rate->result, 1);
}

TEST(Rate, LowRatingThanksAndNeverShowsAgain) {
    Prompt p(8);
    p.Tap("Rate/Content/RateButton");  // no star tapped: counts as the first
    EXPECT_EQ(p.services.android.toasts, std::vector<std::string>{"Thank for rating!"});
    EXPECT_TRUE(p.opened.empty());
    EXPECT_FALSE(p.rate->Owner().ActiveSelf());
    EXPECT_EQ(p.f.Prefs().GetInt(Rate::RATE_SHOWED_KEY, -1), 1);
    p.Load(8);
    EXPECT_FALSE(p.Shown());
}

TEST(Rate, HighRatingOpensTheStorePageForTheEncodedIdentifier) {
    for (const char* star : {"Star4", "Star5"}) {
        Prompt p(8);
        p.Tap((std::string("Rate/Content/Stars/") + star).c_str());
        p.Tap("Rate/Content/RateButton");
        // The identifier contains a space, '&' and '='. Unencoded, the '&' would end the id and
        // begin another query parameter.
        EXPECT_EQ(p.opened,
                  std::vector<std::string>{"https://play.google.com/store/apps/details?id="
                                           "org.example.fire%20game%26x%3D1"});
        EXPECT_TRUE(p.services.android.toasts.empty());
    }
}

TEST(Rate, UrlEncodingKeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string_view in;
        const char* out;
    };
    // Bytes are encoded one at a time with upper-case hex digits, so the two-byte "é" becomes
    // %C3%A9. The NUL case gives its length explicitly, because a view made from a plain literal
    // would stop at the NUL and be empty.
    for (const Case& c :
         {Case{"com.talvex.emberhold", "com.talvex.emberhold"}, Case{"a-b_c~d", "a-b_c~d"},
          Case{"a b&c=d?e#f/g", "a%20b%26c%3Dd%3Fe%23f%2Fg"},
          Case{"\"';|$(x)", "%22%27%3B%7C%24%28x%29"}, Case{"\xc3\xa9\n", "%C3%A9%0A"},
          Case{std::string_view("\0", 1), "%00"}}) {
        EXPECT_EQ(Rate::UrlEncode(c.in), c.out) << c.out;
    }
    EXPECT_EQ(Rate::StorePageUrl("x y"), "https://play.google.com/store/apps/details?id=x%20y");
}
