// ScheduleServer: the HTTP front of the service (cpp-httplib, with its own pool of threads).
//
// Every request must carry the build's Basic credential; a request without it, or with a
// wrong one, gets 401 with an "ERROR" envelope, whatever its path. Scripts are answered by
// POST at <base path><script>; anything else gets an "ERROR" envelope with 404. Request bodies
// larger than the limit get 413. Replies are "application/json; charset=utf-8".
//
// One log line per request goes to the log sink: the UTC time, the script (or "-" for a path
// that is not a script), the HTTP status, the envelope's "Status" and the duration in
// milliseconds. Payloads, tokens and credentials are never logged.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class ScheduleStore;

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0 picks a free port
    std::string basePath = "/";
    QString basicUser;
    QString basicPassword;
    size_t maxBodyBytes = 8 * 1024 * 1024;
    // The largest payload, once unscrambled and inflated (see ScheduleScripts).
    qsizetype maxPayloadBytes = 32 * 1024 * 1024;
    size_t threads = 32;
    // Receives each log line (without a line break). Empty: lines go to standard error.
    std::function<void(const std::string&)> log;
};

class ScheduleServer {
  public:
    ScheduleServer(ScheduleStore& store, ServerOptions options);
    ~ScheduleServer();  // stops the server and waits for its threads
    ScheduleServer(const ScheduleServer&) = delete;
    ScheduleServer& operator=(const ScheduleServer&) = delete;

    // Binds the listening socket and returns its port; throws std::runtime_error when the
    // address cannot be bound.
    int bind();
    // Serves on the calling thread until stop(); bind() first.
    void run();
    // bind() and serve on a thread of its own; returns the port.
    int start();
    // Stops serving; safe from any thread, and more than once.
    void stop();

    int port() const { return port_; }

    // "/" alone, or "/" + segments + "/", made from what the user gave ("api" -> "/api/").
    static std::string normalisedBasePath(const std::string& path);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::thread thread_;
};
