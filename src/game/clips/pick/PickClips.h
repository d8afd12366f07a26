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

// Defines and registers a clip class made from Base with one argument (in a .cpp file):
//   ARG_CLIP(DoorWithoutCatClip, dorel11_cabinet_without_cat_2160, 10, artNeeds(10));
#define ARG_CLIP(Base, Name, Arg, needs)                                                    \
    class Name final : public Base {                                                        \
    public:                                                                                 \
        Name() : Base(#Name, Arg) {}                                                        \
    };                                                                                      \
    static const ::rt::ClassId RT_CAT(arg_clip_reg_, Name) [[maybe_unused]] =               \
        ::rt::ClassRegistry::get().add<Name>(#Name, needs)
