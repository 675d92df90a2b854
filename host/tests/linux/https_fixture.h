// A loopback HTTPS server for the updater's tests: a test certificate authority and a server
// certificate for 127.0.0.1 made with openssl, and `openssl s_server -HTTP`, which answers
// "GET /name" with the file ./name as a complete HTTP response (status line, headers, body).
#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/minisign_fixture.h"

namespace kestrine::testing {

// Owns a temporary directory and one openssl child process; copying is deleted because each copy
// would kill the same process and remove the same directory.
class LoopbackHttpsServer {
 public:
  LoopbackHttpsServer() : dir_(make_temp_dir("kestrine-https-")) {
    std::filesystem::create_directory(dir_ / "www");
    const std::string d = quoted(dir_);
    run("cd " + d + " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes"
        " -keyout ca.key -out ca.pem -days 1 -subj '/CN=Kestrine test CA'");
    run("cd " + d + " && openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes"
        " -keyout server.key -out server.csr -subj '/CN=127.0.0.1'");
    write_file(dir_ / "server.ext", "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    run("cd " + d + " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial"
        " -out server.pem -days 1 -extfile server.ext");
    // Runs only after the certificate and key files exist, because the child passes them to
    // s_server.
    start();
  }

  // SIGTERM, then waitpid reaps the child before its working directory is removed.
  ~LoopbackHttpsServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
  }
  LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
  LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

  std::filesystem::path ca_file() const { return dir_ / "ca.pem"; }
  std::string url(std::string_view name) const {
    // port_ is the port the server reported at start, since it binds port 0.
    return "https://127.0.0.1:" + std::to_string(port_) + "/" + std::string(name);
  }

  // Serves the body under the name with this status from now on.
  void serve(std::string_view name, int status, std::string_view body,
             std::string_view type = "application/octet-stream") const {
    // The file holds the whole response because s_server -HTTP sends the file's bytes as they are;
    // Content-Length is the body's byte count.
    write_file(dir_ / "www" / name, "HTTP/1.0 " + std::to_string(status) + " Status\r\nContent-Type: " +
                                        std::string(type) + "\r\nContent-Length: " +
                                        std::to_string(body.size()) + "\r\n\r\n" + std::string(body));
  }

  // How many requests the server has answered so far.
  int requests() const {
    const std::string log = read_file(dir_ / "server.log");
    int count = 0;
    // Counts each FILE: in the server's log, resuming the search one byte past each hit.
    for (std::size_t at = log.find("FILE:"); at != std::string::npos; at = log.find("FILE:", at + 1)) ++count;
    return count;
  }

 private:
  void start() {
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      // In the child, stdout and stderr go to server.log, which the port wait and requests() read,
      // and the working directory becomes www so request names resolve there. Any failure exits
      // with 127 through _exit, skipping the parent's cleanup.
      const int log = ::open((dir_ / "server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (log < 0 || ::chdir((dir_ / "www").c_str()) != 0) ::_exit(127);
      ::dup2(log, STDOUT_FILENO);
      ::dup2(log, STDERR_FILENO);
      const std::string cert = (dir_ / "server.pem").string(), key = (dir_ / "server.key").string();
      ::execlp("openssl", "openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", cert.c_str(),
               "-key", key.c_str(), "-HTTP", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string log = read_file(dir_ / "server.log");
      if (const std::size_t at = log.find("ACCEPT 127.0.0.1:"); at != std::string::npos) {
        port_ = std::stoi(log.substr(at + 17));
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("the test HTTPS server did not start");
  }

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace kestrine::testing
