#pragma once
// Records the types of the events that dispatchers send, in order, for as long as it lives.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Event.h"

namespace testsupport {

class EventWatcher {
public:
    // Records every event of these types that `source` sends; `then` runs after each.
    void watch(rt::EventDispatcher& source, std::initializer_list<const char*> types,
               const std::function<void(rt::Event&)>& then = nullptr) {
        for (const char* t : types) {
            std::string type = t;
            source.addEventListener(type, owner_.get(), this, [this, type, then](rt::Event& e) {
                seen.push_back(type);
                if (then) then(e);
            });
        }
    }
    // How many events of the type were seen since the last clear.
    int count(const std::string& type) const {
        int n = 0;
        for (auto& s : seen) n += s == type;
        return n;
    }
    void clear() { seen.clear(); }
    // Ends every subscription (what was seen stays).
    void stop() { owner_ = std::make_shared<rt::Object>(); }

    std::vector<std::string> seen;  // the types seen, in order

private:
    std::shared_ptr<rt::Object> owner_ = std::make_shared<rt::Object>();  // its death ends the subscriptions
};

}  // namespace testsupport
