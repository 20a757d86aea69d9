#pragma once
// Desktop stand-in for Android: no phone (unless simulating one), no Java side. A toast is
// logged and kept as an on-screen notice for two seconds of real time, fading over its last
// half second, for the UI to draw; Tick() ages the notices.
#include <string>
#include <vector>

#include "platform/android/AndroidBridge.h"

namespace platform {

/// One toast on screen.
struct ToastNotice {
    /// Text shown.
    std::string message;
    /// Real time until it goes (s).
    double secondsLeft = 0.0;
    /// Opacity in [0, 1]: 1 until the last FADE_SECONDS, then falling to 0.
    float alpha = 1.0f;
};

class DesktopAndroidBridge final : public AndroidBridge {
public:
    /// How long a notice stays (s of real time), like a short Android toast.
    static constexpr double NOTICE_SECONDS = 2.0;
    /// The last part of that time over which it fades out (s).
    static constexpr double FADE_SECONDS = 0.5;

    /// `mobileSim`: answer MobilePlatform() true, so the game takes its phone paths.
    explicit DesktopAndroidBridge(bool mobileSim);

    /// False, or true when simulating a phone.
    bool MobilePlatform() const override { return mobileSim_; }
    /// Always None: there is no activity on the desktop.
    ActivityHandle CurrentActivity() const override { return ActivityHandle::None; }
    /// Does nothing: there is no Java side.
    void InitPlugin(const std::string& javaClassName) override;
    /// Logs `message`, traces it ("toast") and adds a notice; main thread.
    void Toast(const std::string& message) override;

    /// Ages the notices and drops those whose time is up; call once a frame.
    void Tick();
    /// Notices on screen, oldest first.
    const std::vector<ToastNotice>& ActiveNotices() const { return notices_; }

private:
    bool mobileSim_;
    std::vector<ToastNotice> notices_;
    std::vector<double> endsAt_;  // real time each notice goes, parallel to notices_
};

}  // namespace platform
