#pragma once
#include <memory>
#include <string>
#include <vector>

#include "levels/scene/LevelScene.h"
#include "levels/scene/SceneTable.h"

namespace rt {
class Loader;
}

// What makes one trigger scene differ from the others: its triggers, its report, its cat
// button and its clearing. The mechanism is TriggerScene's.
struct TriggerSetup {
    enum class Rule {
        ONE_SHOT,       // answers its first tap only
        REPEATABLE,     // answers every tap until the find
        AT_REST,        // answers only while the clip rests on frame 1
        REARM_ON_LOST,  // one-shot, armed again when the clip reports the cat lost
    };
    struct Trigger {
        std::string name;         // a button of the scene, or a report of the clip
        bool clipReport = false;  // name is a report of the clip (answers every report)
        Rule rule = Rule::ONE_SHOT;
        bool hideOnTap = false;
        int fromFrame = 2;           // the clip plays from here (0: it is not played)
        std::string fromLabel;       // ...or from this label
        std::string switchOn;        // a child of the clip shown on its frame 2 first
        std::string armedBy;         // armed at this report of the clip, not at set-up
        bool keptAfterFind = false;  // the find leaves it armed
    };
    enum class Cat {
        SCENE_LISTEN,       // the scene's button, armed at the report
        SCENE_SHOW,         // the scene's button, hidden and listened to from set-up, shown at the report
        SCENE_SHOW_LISTEN,  // the scene's button, hidden at set-up, shown and armed at the report
        CLIP_LISTEN,        // the clip's button, armed at the report
    };
    enum class Clearing { AFTER_DELAY, NOW, NEVER };

    std::string clip = "level";
    std::string report = "kittyFound";
    std::vector<Trigger> triggers;
    Cat cat = Cat::SCENE_LISTEN;
    bool hideCatInConstructor = false;
    std::string lost;  // the report that disarms the cat button again
    Clearing clearing = Clearing::AFTER_DELAY;
    // Lines for the development console at the trigger tap, the report and the find.
    std::string traceTrigger;
    std::string traceReport;
    std::string traceFind;
};

// A level scene that hides the cat inside an animation the player starts: a trigger plays
// the scene clip, the clip's report arms the cat button, the cat's tap is the find.
class TriggerScene : public LevelScene {
public:
    static constexpr const char* CAT_BUTTON = "kittyBtn";

    TriggerScene(const std::string& symbol, const TriggerSetup& setup);
    ~TriggerScene() override;

    const TriggerSetup& setup() const { return setup_; }

protected:
    void init() override;
    void onCleared() override;

private:
    using Trigger = TriggerSetup::Trigger;

    void armTrigger(const Trigger& t);
    void disarmTrigger(const Trigger& t);
    void handleTrigger(const Trigger& t, rt::Event& e);
    void kittyFound(rt::Event& e);
    void kittyLost(rt::Event& e);
    void handleKitty(rt::MouseEvent& e);
    void listenToCat(rt::DisplayObject* btn);
    void removeAllListener();
    void removeAllDisplayObjects();
    rt::DisplayObject* catButton() const;  // where the cat is now, by the row's owner
    void trace(const std::string& line);

    const TriggerSetup setup_;  // the scene's own copy: its listeners are keyed by its triggers
    rt::MovieClip* level_ = nullptr;
    std::vector<std::weak_ptr<rt::DisplayObject>> catArmedOn_;
};

// The trigger scenes, one TriggerScene class per row of data/levels/trigger.json.
struct TriggerRow {
    std::string id;
    TriggerSetup setup;
};
extern SceneTable<TriggerRow> triggerScenes;
