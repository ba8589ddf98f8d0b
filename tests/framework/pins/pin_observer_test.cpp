// The pin-observer hook: order of the broadcasts, exceptions swallowed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/registry/pin_observer.h"

using platform::Ref;

namespace {

// Registers two recording observers, sends broadcasts through the free functions and compares the
// log both write to. Hear stores its entry before it throws, so a failing observer still leaves a
// trace, and entries after it show that the broadcast went on.
class Recorder final : public IGKPinObserver {
public:
    Recorder(std::string name, std::vector<std::string>& log, bool raise = false)
        : name_(std::move(name)), log_(log), raise_(raise)
    {}
    void NotifyPinCreated(TGKBasicPin*) override { Hear("created"); }
    void NotifyPinDestroying(TGKBasicPin*, bool keep) override { Hear(keep ? "destroying+keep" : "destroying"); }
    void NotifyPinListPinsSwapped(TGKPinList*, TGKBasicPin*, int i1, int i2, TGKBasicPin*) override
    {
        Hear("swapped " + std::to_string(i1) + "," + std::to_string(i2));
    }

private:
    void Hear(const std::string& what)
    {
        log_.push_back(name_ + " " + what);
        if (raise_) throw std::runtime_error("observer failed");
    }
    std::string name_;
    std::vector<std::string>& log_;
    bool raise_;
};

} // namespace

TEST(PinObserver, BroadcastsRunInTheirOrderAndSurviveAFailingObserver)
{
    std::vector<std::string> log;
    Ref<IGKPinObserver> a(new Recorder("A", log, true));
    Ref<IGKPinObserver> b(new Recorder("B", log));
    RegisterPinObserver(a);
    RegisterPinObserver(b);

    // Null pins will do, because Recorder never touches the pointers it receives.
    NotifyPinCreated(nullptr);
    NotifyPinDestroying(nullptr, true);
    NotifyPinListPinsSwapped(nullptr, nullptr, 1, 2, nullptr);
    NotifyPinChanged(nullptr); // nobody overrides it: the empty default
    // A was registered first, yet the destroying broadcast reaches B first: it runs in reverse
    // order of registration.
    EXPECT_EQ(log, (std::vector<std::string>{"A created", "B created", "B destroying+keep", "A destroying+keep",
                                             "A swapped 1,2", "B swapped 1,2"}));

    // The observers keep a reference to the local log, so they have to be unregistered before the
    // test ends.
    UnregisterPinObserver(a);
    UnregisterPinObserver(b);
    log.clear();
    NotifyPinCreated(nullptr);
    EXPECT_TRUE(log.empty());
}
