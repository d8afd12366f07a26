#pragma once
#include <memory>
#include <string>

#include "runtime/Render.h"

namespace rt {

// JPEG through SDL2_image (libjpeg). Quality on the usual scale 1 to 100; the alpha channel
// is dropped. Empty bytes (and the reason in *error) when the image cannot be encoded.
std::string encodeJpeg(const BitmapData& image, int quality, std::string* error = nullptr);
// The picture in JPEG bytes, or nullptr when they are not a JPEG.
std::unique_ptr<BitmapData> decodeJpeg(const std::string& bytes);

}  // namespace rt
