#pragma once
// HTTPS GETs on libcurl's multi interface, driven by poll() between frames on
// the game's one thread, so no frame waits on the network. Only https is
// spoken, also after a redirect; the peer's certificate and host name are
// always checked. The host polls the shared client once a frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace eng {

class HttpClient : public HttpTransport {
public:
    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the host polls every frame.
    static HttpClient& shared();

    HttpHandle get(const std::string& url, const HttpOptions& options, Completion done) override;

    // Moves every transfer on without blocking and runs the completion of
    // each one that ended. Cheap when nothing runs.
    void poll();
    // Number of transfers still running.
    std::size_t pending() const;

    // Where transfers may go. None (the start, and every headless host): each
    // GET fails at once. Loopback (tests): only this machine, checked on every
    // connection, redirects included. Internet: anywhere (a window host).
    enum class Reach { None, Loopback, Internet };
    void setReach(Reach reach) { reach_ = reach; }
    Reach reach() const { return reach_; }

    // A file of trusted certificate authorities in place of the system's
    // (empty: the system's). Applies to transfers started afterwards.
    void setCertificateAuthorities(const std::string& pemFile) { caFile_ = pemFile; }
    const std::string& certificateAuthorities() const { return caFile_; }
    // The folder of the system's authorities, named by subject hash (found
    // at start; used when no file is set).
    void setCertificateFolder(const std::string& dir) { systemCaPath_ = dir; }
    const std::string& certificateFolder() const { return systemCaPath_; }

    struct Transfer;  // one running GET (opaque)

private:
    void finish(Transfer& transfer, int curlCode);
    void drop(Transfer& transfer);

    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::string caFile_;
    std::string systemCaPath_;  // folder of the system's authorities, by hash
    Reach reach_ = Reach::None;
};

}  // namespace eng
