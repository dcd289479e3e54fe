/*
 * Passes integer calls straight to the host and queues the text messages coming back until
 * dispatch hands them to the receiver of that name. The mutex guards only the queue, so the host
 * pointer and the receiver map must stay on one thread.
 */
#include "engine/HostBridge.h"

#include "engine/Log.h"

namespace engine {

bool HostBridge::call(std::string_view method, const std::vector<int>& args) {
    if (!mHost) return false;
    mHost->call(method, args);
    return true;
}

void HostBridge::sendMessage(std::string receiver, std::string method, std::string text) {
    std::lock_guard lock(mMutex);
    mQueue.push_back(Message{std::move(receiver), std::move(method), std::move(text)});
}

void HostBridge::addReceiver(const std::string& name, Receiver receiver) {
    mReceivers[name] = std::move(receiver);
}

void HostBridge::removeReceiver(const std::string& name) {
    mReceivers.erase(name);
}

void HostBridge::dispatch() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(mMutex);
        // Swapping lets receivers run without the lock: one may call sendMessage without deadlock,
        // and its message waits for the next dispatch.
        batch.swap(mQueue);
    }
    for (const auto& m : batch) {
        auto it = mReceivers.find(m.receiver);
        if (it == mReceivers.end()) {
            log("host message for unknown receiver '" + m.receiver + "' (" + m.method +
                ") dropped");
            continue;
        }
        it->second(m.method, m.text);
    }
}

}  // namespace engine
