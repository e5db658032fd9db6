#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// The side of an event its connections talk to. The event hands them a weak pointer to it, which expires
/// when the event is destroyed.
class ConnectionSource {
public:
    /// Drops subscription `id`; during a dispatch it runs no more in it. An absent one changes nothing.
    virtual void Disconnect(std::uint64_t id) = 0;
    /// Whether subscription `id` still stands: not disconnected, cleared or dropped with its owner.
    virtual bool IsConnected(std::uint64_t id) const = 0;

protected:
    ~ConnectionSource() = default;
};

/// One subscription to an event, owned by whoever holds it: it is disconnected when the connection is
/// destroyed, assigned another, or told to `Disconnect()`. Moving it, even while its event dispatches,
/// keeps the subscription as it is. It may outlive its event; then there is nothing left to disconnect.
/// Main thread only.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<ConnectionSource> source, std::uint64_t id)
        : _source(std::move(source)), _id(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : _source(std::move(other._source)), _id(other._id) {
        other._source.reset();
    }
    Connection& operator=(Connection&& other) noexcept {
        if (this == &other) return *this;
        Disconnect();
        _source = std::move(other._source);
        _id = other._id;
        other._source.reset();
        return *this;
    }
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (const std::shared_ptr<ConnectionSource> source = _source.lock()) source->Disconnect(_id);
        _source.reset();
    }
    /// Lets the subscription go without ending it: it then lasts while its event and the owner the event
    /// watches live (wiring made once, between objects that go together).
    void Release() { _source.reset(); }
    /// Still subscribed: neither disconnected nor released, and its event still exists and holds it.
    bool connected() const {
        const std::shared_ptr<ConnectionSource> source = _source.lock();
        return source && source->IsConnected(_id);
    }

private:
    std::weak_ptr<ConnectionSource> _source;
    std::uint64_t _id = 0;
};

/// The subscriptions of an owner that listens to many events: `+=` keeps one, `Clear()` (or destroying
/// the list) disconnects them all.
class Connections {
public:
    Connections& operator+=(Connection connection) {
        _connections.push_back(std::move(connection));
        return *this;
    }
    void Clear() { _connections.clear(); }

private:
    std::vector<Connection> _connections;
};

} // namespace engine
