#pragma once
// The caller's hold on one transfer of an HttpTransport. Dropping or
// cancelling it ends the transfer: its completion function is then never
// called. Move-only; an empty handle holds nothing.

#include <memory>

namespace eng {

// Shared between a transfer and its handle.
struct HttpTicket {
    bool cancelled = false;
    bool finished = false;
};

class HttpHandle {
public:
    HttpHandle() = default;
    explicit HttpHandle(std::shared_ptr<HttpTicket> ticket) : ticket_(std::move(ticket)) {}
    ~HttpHandle() { cancel(); }
    HttpHandle(HttpHandle&& other) noexcept = default;
    HttpHandle& operator=(HttpHandle&& other) noexcept {
        if (this != &other) {
            cancel();
            ticket_ = std::move(other.ticket_);
        }
        return *this;
    }
    HttpHandle(const HttpHandle&) = delete;
    HttpHandle& operator=(const HttpHandle&) = delete;

    // Ends the transfer unless it has finished; its completion function is not called.
    void cancel() {
        if (ticket_ && !ticket_->finished) ticket_->cancelled = true;
        ticket_.reset();
    }
    // True while the transfer runs (neither finished nor cancelled).
    bool active() const { return ticket_ && !ticket_->finished && !ticket_->cancelled; }

private:
    std::shared_ptr<HttpTicket> ticket_;
};

}  // namespace eng
