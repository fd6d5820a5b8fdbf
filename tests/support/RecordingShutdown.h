#pragma once
// A shutdown requester that only records what it was asked, and answers with
// a result chosen by the test.

#include <string>
#include <vector>

#include "platform/Shutdown.h"

namespace tarnwell::test {

class RecordingShutdown : public ShutdownRequester {
  public:
    bool RequestShutdown(bool withCancelOffer) override {
        requests.push_back(withCancelOffer ? "shutdown with cancel offer" : "shutdown");
        return succeed;
    }
    bool AbortShutdown() override {
        requests.push_back("abort");
        return succeed;
    }

    // Every request in order: "shutdown", "shutdown with cancel offer", "abort".
    std::vector<std::string> requests;
    bool succeed = true;
};

}  // namespace tarnwell::test
