#pragma once
#include <functional>
#include <string>

#include "runtime/Render.h"

// Uploads a picture to the sharing server, which keeps it under an image id. Static only.
class SaveImageToServer {
public:
    using Success = std::function<void(const std::string& imgID)>;
    using Failure = std::function<void()>;

    static constexpr int JPEG_QUALITY = 30;
    static constexpr size_t MAX_ID_LENGTH = 64;

    // The sharing server's base address (the setting "sharing_base_url").
    static std::string LINK();

    // Uploads the picture as a JPEG; exactly one callback runs when the upload ends. A later
    // call takes over: the earlier upload's answer is dropped and its callbacks never run.
    static void saveImage(const rt::BitmapData& bitmapD, Success successCallBack, Failure failCallBack);

    // A short id of letters, digits, '-' and '_', safe to put in an address.
    static bool validImageId(const std::string& id);
    // The image id of a server reply, or empty when the reply does not report a stored image.
    static std::string imageIdOf(const std::string& reply);

    static void resetForTests();
};
