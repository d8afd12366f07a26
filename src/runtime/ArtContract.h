#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Art.h"
#include "runtime/Display.h"
#include "runtime/Registry.h"

namespace rt {

// Logs faulty art: the object has no child at path, or one of another kind.
void reportMissingChild(const DisplayObject& owner, const std::string& path, bool wrongType);

// A named child (or path "a/b") of the current frame; logs faulty art and returns nullptr
// when it is missing or of another type.
template <class T = DisplayObject> T* lookupChild(const DisplayObjectContainer& owner, const std::string& path) {
    DisplayObject* obj = owner.findPath(path);
    auto* typed = dynamic_cast<T*>(obj);
    if (!typed) reportMissingChild(owner, path, obj != nullptr);
    return typed;
}

template <class T> constexpr ArtKind artKindOf() {
    if constexpr (std::is_base_of_v<TextField, T>) return ArtKind::TEXT;
    else if constexpr (std::is_base_of_v<SimpleButton, T>) return ArtKind::BUTTON;
    else if constexpr (std::is_base_of_v<MovieClip, T>) return ArtKind::CLIP;
    else return ArtKind::ANY;
}

// A child that a class reads by name rather than through a member (a child of a later frame,
// or one looked up again at a later turn): declared once, listed in the class's contract, and
// passed wherever the code names the child.
struct ArtChild {
    const char* path;
    int frame = 1;
    ArtKind kind = ArtKind::ANY;
    operator std::string() const { return path; }  // NOLINT: reads as the child's name
};

// Marks a contract's member that stays null when the art lacks it.
struct NullWhenMissing {};
inline constexpr NullWhenMissing nullWhenMissing{};

// Stand-ins for children the art lacks, kept by the object that read them.
using ArtStandIns = std::vector<DisplayPtr>;

// The children a class reads from its art, declared once: the constructor binds them to
// its members and the class's registration hands them to the art check. A child the art
// lacks is logged and bound to a detached stand-in, so members are never null.
//
//   const rt::ArtContract<HomeScreen> kArt{{"play_btn", &HomeScreen::play_btn},
//                                           {"title/play_ad_btn", &HomeScreen::play_ad_btn}};
//   RT_REGISTER_CLASS_ART(HomeScreen, kArt);
//   HomeScreen::HomeScreen() : MovieClip("HomeScreen") { standIns_ = kArt.bind(*this); }
template <class Owner> class ArtContract {
public:
    struct Child {
        // Bound to a member; the kind follows the member's type.
        template <class T, class C, std::enable_if_t<std::is_base_of_v<C, Owner>, int> = 0>
        Child(std::string path, T* C::*member, int frame = 1)
            : need{path, frame, artKindOf<T>()}, bind(binder(std::move(path), member, true)) {
            static_assert(canStandIn<T>(), "no stand-in can be made for this type: declare it rt::nullWhenMissing");
        }
        // Bound to a member that stays null when the art lacks it: the class has a fallback.
        template <class T, class C, std::enable_if_t<std::is_base_of_v<C, Owner>, int> = 0>
        Child(std::string path, T* C::*member, NullWhenMissing)
            : need{path, 1, artKindOf<T>()}, bind(binder(std::move(path), member, false)) {}
        // Checked only: the class reads it later (a child of a later frame, or by name).
        Child(std::string path, int frame, ArtKind kind = ArtKind::ANY) : need{std::move(path), frame, kind} {}
        Child(const ArtChild& c) : need{c.path, c.frame, c.kind} {}  // NOLINT: a contract lists them as they are

        ArtChildNeed need;
        std::function<void(Owner&, ArtStandIns&)> bind;

    private:
        template <class T, class C>
        static std::function<void(Owner&, ArtStandIns&)> binder(std::string path, T* C::*member, bool standIn) {
            return [member, path = std::move(path), standIn](Owner& o, ArtStandIns& standIns) {
                T* found = lookupChild<T>(o, path);
                if (!found && standIn) {
                    auto made = makeStandIn<T>();
                    found = made.get();
                    if (made) standIns.push_back(std::move(made));
                }
                o.*member = found;
            };
        }
    };

    ArtContract(std::initializer_list<Child> children, int minFrames = 0, std::vector<std::string> labels = {})
        : children_(children), minFrames_(minFrames), labels_(std::move(labels)) {}

    // Binds every declared member of owner; returns the stand-ins for what the art lacks.
    [[nodiscard]] ArtStandIns bind(Owner& owner) const {
        ArtStandIns standIns;
        for (const auto& c : children_)
            if (c.bind) c.bind(owner, standIns);
        return standIns;
    }

    ArtNeeds needs() const {
        ArtNeeds n;
        n.minFrames = minFrames_;
        n.labels = labels_;
        for (const auto& c : children_) n.children.push_back(c.need);
        return n;
    }

private:
    template <class T> static constexpr bool canStandIn() {
        return std::is_base_of_v<T, Sprite> || (!std::is_abstract_v<T> && std::is_default_constructible_v<T>);
    }
    template <class T> static std::shared_ptr<T> makeStandIn() {
        if constexpr (std::is_base_of_v<T, Sprite>) return std::make_shared<Sprite>();
        else if constexpr (canStandIn<T>()) return std::make_shared<T>();
        else return nullptr;
    }

    std::vector<Child> children_;
    int minFrames_;
    std::vector<std::string> labels_;
};

}  // namespace rt

// Registers a class with the art its contract declares: RT_REGISTER_CLASS_ART(HomeScreen, kArt);
#define RT_REGISTER_CLASS_ART(Cls, contract)                   \
    static const ::rt::ClassId RT_CAT(rt_class_reg_, __LINE__) \
        [[maybe_unused]] = ::rt::ClassRegistry::get().add<Cls>(#Cls, (contract).needs())
