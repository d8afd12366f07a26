#pragma once
#include <string>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "utils/debug/Debug.h"

// The boot screen: starts localisation, fades in "presents", loads the data files
// (first-run.xml on the first start, then episodes.xml and toys.xml) and shows the home
// screen 5 s after it is shown.
class VARNLoader : public rt::MovieClip {
public:
    VARNLoader();

    rt::DisplayObject* presents = nullptr;
    rt::TextField* sound_credits = nullptr;

    // The files of the load chain.
    static constexpr const char* FIRST_RUN_FILE = "first-run.xml";
    static constexpr const char* EPISODES_FILE = "episodes.xml";
    static constexpr const char* TOYS_FILE = "toys.xml";

private:
    void onAddedToStage(rt::Event& e);
    void loadEpisodes();
    void loadToys();
    void onLoadError(int code, const std::string& message);

    Debug _debug;
    rt::ArtStandIns standIns_;
};
