#pragma once
// The display list: objects, drawing, text, timeline clips and the stage.
#include "runtime/DisplayObject.h"
#include "runtime/Graphics.h"
#include "runtime/MovieClip.h"
#include "runtime/Stage.h"
#include "runtime/TextField.h"
