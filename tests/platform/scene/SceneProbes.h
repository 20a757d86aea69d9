#pragma once
// Components for the scene tests: a probe that records its hooks into one shared log, a marker
// to look up by type or interface, and a holder with a field of every kind a scene file can set.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Ref.h"

namespace emberhold::test {

/// Every hook call of every probe, oldest first, as "label.Hook".
class HookLog {
public:
    static std::vector<std::string>& Events();
    static void Clear() { Events().clear(); }
    /// The calls of one probe label, hook names only.
    static std::vector<std::string> Of(const std::string& label);
    /// How often `event` ("label.Hook") was recorded.
    static int Count(const std::string& event);
};

/// Looked up as an interface.
class IMarked {
public:
    virtual ~IMarked() = default;
    virtual int Mark() const = 0;
};

class Probe : public platform::Component, public IMarked {
public:
    /// Name in the hook log; the owner's name when empty.
    std::string label;
    int mark = 0;
    /// Test actions run inside the hooks of the same name.
    std::function<void(Probe&)> onStart;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onFixedUpdate;
    /// DeltaTime as read in the last FixedUpdate and Update.
    float fixedDelta = 0.0f;
    float updateDelta = 0.0f;

    int Mark() const override { return mark; }
    static void Reflect(platform::TypeBuilder<Probe>& t);

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    void Start() override;
    void Update() override;
    void LateUpdate() override { Record("LateUpdate"); }
    void FixedUpdate() override;
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) const;
};

/// A second type for look-ups; implements the interface too.
class Marker : public platform::Component, public IMarked {
public:
    int mark = 0;
    int Mark() const override { return mark; }
    static void Reflect(platform::TypeBuilder<Marker>& t) { t.Field("mark", &Marker::mark); }
};

enum class TestMode { Idle = 0, Run = 3, Jump = 7 };

class FieldHolder : public platform::Component {
public:
    int count = -1;
    float speed = -1.0f;
    double precise = -1.0;
    bool flag = false;
    uint8_t small = 0;
    uint64_t big = 0;
    std::string label = "default";
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    glm::vec4 shade{0.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat spin{1.0f, 0.0f, 0.0f, 0.0f};
    TestMode mode = TestMode::Idle;
    TestMode altMode = TestMode::Idle;
    std::vector<int> numbers;
    std::vector<std::string> words;
    platform::Ref<platform::GameObject> target;
    platform::Ref<Probe> probe;
    platform::Ref<IMarked> marked;
    std::vector<platform::Ref<platform::GameObject>> targets;

    static void Reflect(platform::TypeBuilder<FieldHolder>& t);
};

/// Registers the types above (idempotent) and clears the hook log.
void PrepareSceneTestTypes();

}  // namespace emberhold::test

template <>
struct platform::EnumNames<emberhold::test::TestMode> {
    static constexpr std::array values{std::pair{emberhold::test::TestMode::Idle, "Idle"},
                                       std::pair{emberhold::test::TestMode::Run, "Run"},
                                       std::pair{emberhold::test::TestMode::Jump, "Jump"}};
};
