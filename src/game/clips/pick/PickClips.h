#pragma once
#include "clips/trigger/SceneClip.h"

// The face of Level38's dice: one face per frame, face 1 the cat. Every move to a face
// reports it ("kittyFound" on face 1, "noKitty" on the others), the face already shown
// included.
class lumo_designs__Symbol17copy_1952 final : public SceneClip {
public:
    static constexpr int CAT_FACE = 1;
    static constexpr int FACES = 6;

    lumo_designs__Symbol17copy_1952();

    // Rests on the face (1 to 6) and reports it.
    void showFace(int face);

private:
    void onFace(int face);
};

// Defines and registers a clip class made from Base with one argument (in a .cpp file), with
// the frames and the children its art must give:
//   ARG_CLIP(DoorWithoutCatClip, dorel11_cabinet_without_cat_2160, 10, 10);
//   ARG_CLIP(LoopingCatClip, window_level_cat_movement_1938, 23, 24, {"kittyBtn", 1}, {"kittyBtn", 23});
#define ARG_CLIP(Base, Name, Arg, MinFrames, ...) \
    class Name final : public Base {              \
    public:                                       \
        Name() : Base(#Name, Arg) {}              \
    };                                            \
    RT_REGISTER_CLASS_ART(Name, ::rt::ArtContract<Name>({__VA_ARGS__}, MinFrames))
