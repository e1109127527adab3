#pragma once
// Test helpers for the network: certificates made at test time with the
// openssl tool (a test authority, a server certificate it signed for
// 127.0.0.1, a self-signed one and one for another name), and the small
// HTTPS server of https_server.py started on 127.0.0.1 with one of them.
// Nothing here reaches beyond this machine.

#include <chrono>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace testnet {

// The longest a frame (or one poll of the client) may take while a transfer
// runs. A client that waited on the network would hold a frame for seconds;
// a frame's own work, even in the sanitizer build on a busy machine, stays
// far below this.
inline constexpr std::chrono::milliseconds FRAME_BUDGET{250};

inline bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Certificates in a fresh temporary folder, removed with the object.
class TestCertificates {
public:
    TestCertificates() {
        char pattern[] = "/tmp/velmo-certs-XXXXXX";
        dir_ = mkdtemp(pattern) ? pattern : "";
        const std::string d = dir_;
        const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2";
        ok_ = !dir_.empty() &&
              run("openssl req -x509" + ec + " -keyout " + d + "/ca.key -out " + d + "/ca.pem -subj /CN=Velmo-Test-CA") &&
              sign("good", "IP:127.0.0.1") && sign("othername", "DNS:other.test") &&
              run("openssl req -x509" + ec + " -keyout " + d + "/self.key -out " + d +
                  "/self.pem -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1");
    }
    ~TestCertificates() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }
    std::string authority() const { return dir_ + "/ca.pem"; }
    // "good", "othername" or "self".
    std::string cert(const std::string& which) const { return dir_ + "/" + which + ".pem"; }
    std::string key(const std::string& which) const { return dir_ + "/" + which + ".key"; }
    const std::string& dir() const { return dir_; }

private:
    bool sign(const std::string& name, const std::string& altName) {
        const std::string d = dir_ + "/";
        std::ofstream(d + name + ".ext") << "subjectAltName=" << altName << "\n";
        return run("openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + d + name +
                   ".key -out " + d + name + ".csr -subj /CN=" + name) &&
               run("openssl x509 -req -in " + d + name + ".csr -CA " + d + "ca.pem -CAkey " + d +
                   "ca.key -CAcreateserial -days 2 -out " + d + name + ".pem -extfile " + d + name + ".ext");
    }
    std::string dir_;
    bool ok_ = false;
};

// The server of https_server.py, serving `root`; stopped with the object.
// `alias` (when given) is the path that answers for the offer list.
class LocalHttpsServer {
public:
    LocalHttpsServer(const TestCertificates& certs, const std::string& which, const std::string& root,
                     const std::string& alias = "")
        : log_(root + "/requests-" + std::to_string(nextLog()++) + ".log") {
        const std::string script = std::string(VELMO_TEST_SOURCE) + "/tests/support/https_server.py";
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string cert = certs.cert(which), key = certs.key(which);
        const char* argv[] = {"python3", script.c_str(), "--cert", cert.c_str(), "--key", key.c_str(),
                              "--root", root.c_str(), "--log", log_.c_str(), "--alias", alias.c_str(), nullptr};
        if (posix_spawnp(&pid_, "python3", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (pid_ > 0) {
            if (FILE* f = fdopen(out[0], "r")) {
                char line[64] = {};
                if (std::fgets(line, sizeof line, f)) std::sscanf(line, "PORT %d", &port_);
                std::fclose(f);
                return;
            }
        }
        close(out[0]);
    }
    ~LocalHttpsServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return "https://" + host() + path; }
    // The request paths the server has seen, one a line.
    std::string requests() const {
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    static int& nextLog() {
        static int n = 0;
        return n;
    }
    pid_t pid_ = -1;
    int port_ = 0;
    std::string log_;
};

}  // namespace testnet
