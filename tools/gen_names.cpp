// Generates the rivals' names list, <out>/Texts/NamesList.json: {"names": [...]}.
// Names come from a seeded syllable generator in a few player-name styles (plain given names,
// names with a number, two-word handles). Every candidate is screened against a list of
// fragments that read as vulgar or hateful, and only unique, 3-14 character names of letters,
// digits and underscores are kept, so the JSON needs no escaping.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DeterministicRandom.h"
#include "OutputFolder.h"

namespace emberhold::tools {
namespace {

constexpr std::size_t NAME_COUNT = 800;
constexpr std::size_t MIN_LENGTH = 3;
constexpr std::size_t MAX_LENGTH = 14;
constexpr int MAX_ATTEMPTS = 200000;

// Repeated entries are deliberate: they weight the draw towards common sounds.
constexpr std::string_view ONSETS[] = {
    "b", "br", "c", "d", "d",  "dr", "f", "g",  "gr", "h",  "j",  "k", "k",  "kr", "l",
    "l", "m",  "m", "n", "n",  "p",  "r", "r",  "s",  "s",  "sh", "t", "t",  "th", "tr",
    "v", "v",  "w", "z", "ch", "ph", "y", "st", "fl", "gl", "b",  "m", "sk", "l",  "r"};
constexpr std::string_view VOWELS[] = {"a", "a", "a", "e", "e", "e", "i", "i", "o", "o", "u"};
constexpr std::string_view DIPHTHONGS[] = {"ae", "ia", "ei", "ou", "io", "y"};
constexpr std::string_view ENDINGS[] = {"",   "",   "",   "",   "n",  "n",  "r",  "r",  "l",
                                        "s",  "th", "k",  "m",  "x",  "nd", "rn", "rk", "sh",
                                        "na", "ra", "el", "in", "or", "an", "is", "en", "ar"};

constexpr std::string_view ADJECTIVES[] = {
    "Swift",  "Brave", "Lucky", "Silent", "Bright", "Happy", "Clever", "Mighty", "Quick",
    "Sunny",  "Jolly", "Bold",  "Calm",   "Wild",   "Noble", "Iron",   "Silver", "Golden",
    "Blue",   "Red",   "Green", "Frost",  "Storm",  "Amber", "Misty",  "Rapid",  "Tiny",
    "Cosmic", "Neon",  "Rusty", "Fuzzy",  "Cozy",   "Super", "Mega",   "Turbo",  "Sly"};
constexpr std::string_view NOUNS[] = {
    "Fox",    "Owl",   "Wolf",   "Bear",   "Hawk",   "Otter",  "Tiger", "Panda",   "Falcon",
    "Raven",  "Lynx",  "Badger", "Moose",  "Comet",  "River",  "Maple", "Pine",    "Pixel",
    "Rocket", "Ember", "Spark",  "Pebble", "Cloud",  "Knight", "Rider", "Ranger",  "Pilot",
    "Gecko",  "Koala", "Turtle", "Dragon", "Wizard", "Bandit", "Mango", "Biscuit", "Nova"};

// Lower-case fragments that read as vulgar, sexual or hateful in common languages.
constexpr std::string_view BLOCKED[] = {
    "ass",  "fag",  "fuk",  "fuck", "shit",  "sex",  "cum",    "dick",   "cock", "cunt",  "nig",
    "neg",  "nazi", "hitl", "rape", "porn",  "tit",  "slut",   "whor",   "piss", "poo",   "anal",
    "anus", "kkk",  "kill", "suck", "gay",   "homo", "fat",    "kike",   "spic", "chink", "coon",
    "gook", "tard", "wank", "twat", "pric",  "bitc", "bastar", "crap",   "turd", "butt",  "boob",
    "vag",  "puss", "peni", "isis", "jap",   "dyke", "pedo",   "perv",   "die",  "dead",  "hore",
    "cuk",  "fick", "kurw", "puta", "mierd", "merd", "cul",    "scheis", "fotz", "hure",  "paki",
    "sieg", "heil", "jizz", "kut",  "lul",   "kont", "hui",    "huj",    "huy",  "pizd",  "blya",
    "suka", "pene", "caca", "kak"};

bool IsVowel(char c) {
    return std::string_view("aeiouy").find(c) != std::string_view::npos;
}

// At most one diphthong per name keeps the names pronounceable.
std::string GivenName(DeterministicRandom& rng) {
    int syllables = rng.Chance(0.7) ? 2 : 3;
    int diphthongAt = rng.Chance(0.3) ? rng.Range(0, syllables) : -1;
    std::string name;
    for (int i = 0; i < syllables; ++i) {
        std::string_view onset = rng.Pick(ONSETS);
        if (i > 0 || !rng.Chance(0.12)) name += onset;  // a vowel start only at the front
        name += i == diphthongAt ? rng.Pick(DIPHTHONGS) : rng.Pick(VOWELS);
    }
    std::string_view ending = rng.Pick(ENDINGS);
    // A vowel-led ending replaces the stem's last vowel: "Vela" + "or" gives "Velor".
    if (!ending.empty() && IsVowel(ending[0])) {
        while (name.size() > 1 && IsVowel(name.back())) name.pop_back();
    }
    name += ending;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Each draw is its own statement: the order in which operands of + are evaluated is
// unspecified, and compilers differ, which would change the list.
std::string Candidate(DeterministicRandom& rng) {
    double style = rng.Unit();
    if (style < 0.75 || style >= 0.87) {
        std::string name = GivenName(rng);
        if (style < 0.55) return name;
        if (style < 0.67) return name + "_" + std::to_string(rng.Range(10, 100));
        if (style < 0.75) return name + std::to_string(rng.Range(1, 100));
        if (style < 0.93) return Lower(name);
        return name + "_" + std::string(rng.Pick(NOUNS));
    }
    std::string handle(rng.Pick(ADJECTIVES));
    handle += rng.Pick(NOUNS);
    if (rng.Chance(0.3)) handle += std::to_string(rng.Range(1, 1000));
    return handle;
}

bool Acceptable(const std::string& name) {
    if (name.size() < MIN_LENGTH || name.size() > MAX_LENGTH) return false;
    bool charset = std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
    if (!charset || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    std::string lower = Lower(name);
    return std::none_of(std::begin(BLOCKED), std::end(BLOCKED),
                        [&](std::string_view bad) { return lower.find(bad) != std::string::npos; });
}

std::vector<std::string> Names(DeterministicRandom& rng) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (int attempt = 0; attempt < MAX_ATTEMPTS && names.size() < NAME_COUNT; ++attempt) {
        std::string name = Candidate(rng);
        // Case-insensitive uniqueness: "Tobrin" and "tobrin" would look like one rival.
        if (Acceptable(name) && seen.insert(Lower(name)).second) names.push_back(name);
    }
    return names;
}

std::string ToJson(const std::vector<std::string>& names) {
    std::string json = "{\n  \"names\": [\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
        json += "    \"" + names[i] + (i + 1 < names.size() ? "\",\n" : "\"\n");
    }
    return json + "  ]\n}\n";
}

}  // namespace
}  // namespace emberhold::tools

int main(int argc, char** argv) {
    using namespace emberhold::tools;
    auto folder = OutputFolder::FromArgs(argc, argv, "Texts");
    if (!folder) return 1;
    DeterministicRandom rng(0x4E414D45);
    std::vector<std::string> names = Names(rng);
    if (names.size() < NAME_COUNT) {
        std::cerr << "only " << names.size() << " of " << NAME_COUNT << " names generated\n";
        return 1;
    }
    std::string json = ToJson(names);
    std::vector<std::uint8_t> bytes(json.begin(), json.end());
    return folder->Write("NamesList.json", bytes) ? 0 : 1;
}
