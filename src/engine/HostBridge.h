#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The host side of the bridge (a phone activity, or a demo host on the desktop).
class HostObject {
  public:
    virtual ~HostObject() = default;
    virtual void call(std::string_view method, const std::vector<int>& args) = 0;
};

// Calls named methods of the host with integer arguments; the host answers with named string
// messages that are delivered on the main thread at the start of the next frame.
class HostBridge final {
  public:
    using Receiver = std::function<void(const std::string& method, const std::string& text)>;

    void setHost(HostObject* host) { mHost = host; }
    bool hasHost() const { return mHost != nullptr; }
    // False when there is no host (the desktop's empty handle).
    bool call(std::string_view method, const std::vector<int>& args);

    // Safe to call from any thread.
    void sendMessage(std::string receiver, std::string method, std::string text);
    void addReceiver(const std::string& name, Receiver receiver);
    void removeReceiver(const std::string& name);
    // Delivers queued messages in arrival order; a message for an unknown receiver is logged.
    void dispatch();

  private:
    struct Message {
        std::string receiver, method, text;
    };
    HostObject* mHost = nullptr;
    std::mutex mMutex;
    std::vector<Message> mQueue;
    std::map<std::string, Receiver, std::less<>> mReceivers;
};

}  // namespace engine
