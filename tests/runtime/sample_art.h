#pragma once
// A small symbol set that shows the runtime working; not game art.
#include <memory>

#include "runtime/Runtime.h"
#include "support/RuntimeFixture.h"

inline const char* kSampleArt = R"({
  "symbols": {
    "T_Box": {"children": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]},
    "T_Clip": {
      "frames": 5,
      "labels": {"open": 3, "end": 5},
      "children": [
        {"rect": [0, 0, 100, 100], "fill": "#00ff00"},
        {"name": "a", "symbol": "T_Box", "frames": [1, 3]},
        {"name": "c", "symbol": "T_Box", "frames": [2, 2], "x": 20},
        {"name": "c", "symbol": "T_Box", "frames": [3, 5], "x": 40},
        {"name": "mover", "symbol": "T_Box", "frames": [1, 5], "x": 0, "to": {"x": 80}}
      ]
    },
    "T_Stopper": {"frames": 4, "stops": [2]},
    "T_Btn": {"button": true, "children": [
      {"roundRect": [0, 0, 60, 30, 6], "fill": "#3366cc"},
      {"name": "label", "text": "OK", "box": [0, 4, 60, 22], "align": "center", "color": "#ffffff"}
    ]},
    "T_Base": {"frames": 2, "labels": {"two": 2}, "children": [
      {"name": "bg", "rect": [0, 0, 800, 480], "fill": "#202020"},
      {"name": "obj", "symbol": "T_Box", "x": 5}
    ]},
    "T_Derived": {"base": "T_Base", "children": [
      {"name": "obj", "symbol": "T_Btn", "x": 100},
      {"name": "extra", "symbol": "T_Box", "frames": 2}
    ]},
    "T_Trimmed": {"base": "T_Base", "remove": ["bg"]},
    "T_Root": {"children": [
      {"name": "bg", "rect": [0, 0, 800, 480], "fill": "#335577"},
      {"name": "panel", "symbol": "T_Panel", "x": 300, "y": 200}
    ]},
    "T_Panel": {"children": [
      {"rect": [0, 0, 200, 100], "fill": "#eeeeee"},
      {"name": "ok_btn", "symbol": "T_Btn", "x": 70, "y": 60},
      {"name": "title", "text": "Hello", "box": [0, 5, 200, 30], "align": "center"}
    ]}
  }
})";

// A runtime with the sample art and its T_Root on the stage, named "root".
class SampleStageTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        art(kSampleArt);
        root = rt::make<rt::MovieClip>("T_Root");
        root->name = "root";
        rt().stage().addChild(root);
    }
    std::shared_ptr<rt::MovieClip> root;
};
