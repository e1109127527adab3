#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace eng {

// Held by unique_ptr so that its address stays put while the list grows: libcurl keeps raw
// pointers to it and to `errorBuffer` until drop() frees `easy`.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpTicket> ticket;
    Completion done;
    std::size_t maxBytes = 0;
    bool tooBig = false;
    bool ended = false;
    int code = CURLE_OK;
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// Appends a piece of the body; refuses the piece that would pass the cap,
// which ends the transfer with a write error.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    const size_t n = size * count;
    // With a cap of 10 and 8 bytes held, a piece of 2 is kept and a piece of 3 refused. `tooBig`
    // lets finish() tell this from other write errors.
    if (t->body.size() + n > t->maxBytes) {
        t->tooBig = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// The host part of an absolute address, without brackets, port or user.
std::string hostOf(const std::string& url) {
    const auto start = url.find("://");
    if (start == std::string::npos) return "";
    std::string rest = url.substr(start + 3);
    // After the scheme, "me@[::1]:8443/x" is cut to "me@[::1]:8443", then "[::1]:8443", then
    // "::1". The path goes first, so that an '@' or ':' inside it is not taken for a user or port.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest[0] == '[') return rest.substr(1, rest.find(']') - 1);
    return rest.substr(0, rest.find(':'));
}

bool isLoopbackName(const std::string& host) { return host == "127.0.0.1" || host == "::1" || host == "localhost"; }

// Refuses every connection to another machine.
curl_socket_t openLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
    bool loopback = false;
    if (address->family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&address->addr);
        loopback = (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    } else if (address->family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address->addr);
        loopback = IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
    }
    if (!loopback) return CURL_SOCKET_BAD;
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

HttpClient::HttpClient() {
    static CurlGlobal global;
    multi_ = curl_multi_init();
    // The system's certificate authorities, where curl is not built to take
    // them from the platform itself: Apple's curl trusts the system's store,
    // and a folder given here would stand in its place.
#if !defined(__APPLE__)
    std::error_code ec;
    for (const char* dir : {"/etc/ssl/certs", "/etc/pki/tls/certs",
                            // Android: the updatable store (Android 14 on), then the system image's
                            "/apex/com.android.conscrypt/cacerts", "/system/etc/security/cacerts"})
        if (std::filesystem::is_directory(dir, ec)) {
            systemCaPath_ = dir;
            break;
        }
#endif
}

HttpClient::~HttpClient() {
    // No completion runs here. The easy handles must leave the multi handle before that is cleaned
    // up.
    for (auto& t : transfers_) drop(*t);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::shared() {
    static auto* client = new HttpClient();  // never destroyed: transfers may be dropped at exit
    return *client;
}

HttpHandle HttpClient::get(const std::string& url, const HttpOptions& options, Completion done) {
    auto t = std::make_unique<Transfer>();
    t->ticket = std::make_shared<HttpTicket>();
    t->done = std::move(done);
    t->maxBytes = options.maxBytes;
    HttpHandle handle(t->ticket);

    const bool refused = reach_ == Reach::None || (reach_ == Reach::Loopback && !isLoopbackName(hostOf(url)));
    CURL* e = refused ? nullptr : curl_easy_init();
    t->easy = e;
    if (!e) {
        t->ended = true;
        // Without a curl handle, CURLE_COULDNT_CONNECT is how finish() recognises a refusal by
        // reach.
        t->code = refused ? CURLE_COULDNT_CONNECT : CURLE_FAILED_INIT;
        transfers_.push_back(std::move(t));
        return handle;
    }
    if (reach_ == Reach::Loopback) curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &openLoopbackSocket);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
        // Clears libcurl's built-in folder, which would otherwise still be consulted beside the
        // chosen file.
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    } else if (!systemCaPath_.empty()) {
        // The hashed folder: only the authorities a peer needs are read, where
        // the bundle file would be parsed whole (tens of milliseconds) in the
        // frame of the first handshake.
        curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(e, CURLOPT_CAPATH, systemCaPath_.c_str());
    }
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Fails early when the reply announces its length; writeBody() holds the cap when it does not.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The local machine is never reached through a proxy.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        t->ended = true;
        t->code = CURLE_FAILED_INIT;
    }
    transfers_.push_back(std::move(t));
    return handle;
}

void HttpClient::poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);

    // Cancelled transfers go first, before they cost any more work.
    for (auto& t : transfers_)
        if (t->ticket->cancelled) {
            // Removing the handle also discards its queued messages, so the loop below meets no
            // cancelled transfer. `ended` gets it swept from the list, and clearing `done` frees
            // what the completion captured.
            drop(*t);
            t->ended = true;
            t->done = nullptr;
        }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (!t) continue;
        t->ended = true;
        // Copied now, because the message does not outlive the removal of its handle in drop().
        t->code = msg->data.result;
    }

    // Take the ended transfers out before running any completion, which may
    // start or cancel other transfers.
    std::vector<std::unique_ptr<Transfer>> ended;
    // Moving leaves a null pointer in the list, which the erase below looks for.
    for (auto& t : transfers_)
        if (t->ended) ended.push_back(std::move(t));
    transfers_.erase(std::remove(transfers_.begin(), transfers_.end(), nullptr), transfers_.end());
    for (auto& t : ended) {
        // The ticket is read again because an earlier completion in this loop may have cancelled
        // this transfer. drop() comes second, as finish() still reads the status from the curl
        // handle.
        if (t->done && !t->ticket->cancelled) finish(*t, t->code);
        drop(*t);
    }
}

void HttpClient::finish(Transfer& t, int curlCode) {
    HttpResult result;
    if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.status);
    // The order matters: a body stopped by writeBody() ends with a plain write error, so `tooBig`
    // must be tested before the general code.
    if (!t.easy && curlCode == CURLE_COULDNT_CONNECT) {
        result.error = "network not reachable from this run";
    } else if (t.tooBig || curlCode == CURLE_FILESIZE_EXCEEDED) {
        result.error = "reply larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (curlCode != CURLE_OK) {
        result.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (result.status < 200 || result.status > 299) {
        result.error = "HTTP status " + std::to_string(result.status);
    } else {
        result.ok = true;
        result.body = std::move(t.body);
    }
    // Set before the call, so a completion that drops its own handle does not mark the transfer
    // cancelled.
    t.ticket->finished = true;
    Completion done = std::move(t.done);
    done(result);
}

void HttpClient::drop(Transfer& t) {
    // Repeated calls do no harm: `easy` is null after the first, as it is from the start for a
    // refused GET.
    t.ticket->finished = true;
    if (!t.easy) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
}

// Counts refused or ended transfers until the next poll() collects them, but leaves out cancelled
// ones at once: three held with one cancelled gives 2.
std::size_t HttpClient::pending() const {
    return static_cast<std::size_t>(std::count_if(transfers_.begin(), transfers_.end(),
                                                  [](const auto& t) { return !t->ticket->cancelled; }));
}

}  // namespace eng
