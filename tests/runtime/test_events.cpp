#include <gtest/gtest.h>

#include "runtime/Event.h"
#include "support/RuntimeFixture.h"

namespace {

struct Recorder : rt::EventDispatcher {
    Recorder(std::vector<std::string>* log, std::string tag, rt::EventDispatcher* source = nullptr)
        : log(log), tag(std::move(tag)), source(source) {}
    std::vector<std::string>* log;
    std::string tag;
    rt::EventDispatcher* source;
    void onA(rt::Event&) { log->push_back(tag + ":a"); }
    void onB(rt::Event&) { log->push_back(tag + ":b"); }
    void removeB(rt::Event&) {
        log->push_back(tag + ":remover");
        source->removeEventListener("x", this, &Recorder::onB);
    }
    void addA(rt::Event&) {
        log->push_back(tag + ":adder");
        source->addEventListener("x", this, &Recorder::onA);
    }
};

TEST(Events, ListenersRunInOrderAndDuplicatesAreIgnored) {
    std::vector<std::string> log;
    rt::EventDispatcher d;
    Recorder r1(&log, "1"), r2(&log, "2");
    d.addEventListener("x", &r2, &Recorder::onA);
    d.addEventListener("x", &r1, &Recorder::onA);
    d.addEventListener("x", &r2, &Recorder::onA);  // duplicate
    d.addEventListener("x", &r1, &Recorder::onB);
    d.dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"2:a", "1:a", "1:b"}));
    // Removing what is not registered does nothing; removing by identity works.
    d.removeEventListener("y", &r1, &Recorder::onA);
    d.removeEventListener("x", &r2, &Recorder::onB);
    d.removeEventListener("x", &r1, &Recorder::onA);
    log.clear();
    d.dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"2:a", "1:b"}));
}

TEST(Events, RemovalDuringDispatchSkipsAndAdditionWaitsForNextDispatch) {
    std::vector<std::string> log;
    rt::EventDispatcher d;
    Recorder r(&log, "r", &d);
    d.addEventListener("x", &r, &Recorder::removeB);
    d.addEventListener("x", &r, &Recorder::onB);
    d.addEventListener("x", &r, &Recorder::addA);
    d.dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"r:remover", "r:adder"}));
    log.clear();
    d.dispatchEvent("x");
    EXPECT_EQ(log, (std::vector<std::string>{"r:remover", "r:adder", "r:a"}));
}

TEST(Events, DeadOwnerIsNotCalledAndCancelableEventsReportDefault) {
    std::vector<std::string> log;
    rt::EventDispatcher d;
    {
        Recorder gone(&log, "gone");
        d.addEventListener("x", &gone, &Recorder::onA);
    }
    d.dispatchEvent("x");
    EXPECT_TRUE(log.empty());

    int tag = 0;
    d.addEventListener("c", nullptr, &tag, [](rt::Event& e) { e.preventDefault(); });
    rt::Event c("c", false, true);
    EXPECT_FALSE(d.dispatchEvent(c));
    rt::Event notCancelable("c");
    EXPECT_TRUE(d.dispatchEvent(notCancelable));
}

}  // namespace
