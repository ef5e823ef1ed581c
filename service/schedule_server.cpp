#include "service/schedule_server.h"

#include <httplib.h>

#include <QDateTime>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "service/basic_credential.h"
#include "service/schedule_scripts.h"
#include "service/schedule_store.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// What the log line of the request being served on this thread needs; httplib serves a
// request from start to end on one thread.
struct RequestTrace {
    std::optional<SteadyClock::time_point> start;
    std::string script = "-";
    std::string status = "-";
};
thread_local RequestTrace tTrace;

constexpr const char* kJson = "application/json; charset=utf-8";

}  // namespace

struct ScheduleServer::Impl {
    Impl(ScheduleStore& store, ServerOptions options)
        : options(std::move(options)),
          credential(this->options.basicUser, this->options.basicPassword),
          scripts(store, this->options.maxPayloadBytes) {}

    void write(const std::string& line) {
        if (options.log) {
            options.log(line);
            return;
        }
        std::lock_guard lock(logMutex);
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }

    ServerOptions options;
    BasicCredential credential;
    ScheduleScripts scripts;
    httplib::Server server;
    std::mutex logMutex;
    socket_t listenSocket = INVALID_SOCKET;
};

std::string ScheduleServer::normalisedBasePath(const std::string& path) {
    std::string result = "/";
    for (const char c : path) {
        if (c == '/' && result.back() == '/') continue;
        result += c;
    }
    if (result.back() != '/') result += '/';
    return result;
}

ScheduleServer::ScheduleServer(ScheduleStore& store, ServerOptions options)
    : impl_(std::make_unique<Impl>(store, std::move(options))) {
    Impl& impl = *impl_;
    impl.options.basePath = normalisedBasePath(impl.options.basePath);
    impl.scripts.onStorageError = [&impl](const std::string& detail) {
        impl.write("storage failure: " + detail);
    };

    httplib::Server& server = impl.server;
    const size_t threads = impl.options.threads;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_payload_max_length(impl.options.maxBodyBytes);
    server.set_keep_alive_timeout(2);
    server.set_read_timeout(15, 0);
    // The library's own options add SO_REUSEPORT, which would let a second service bind the
    // same port and silently share its connections; a port in use must be an error. The
    // socket is also kept so that bind() can raise the library's listen backlog of 5, which
    // makes clients arriving together wait a whole SYN retry (a second) for their connection.
    server.set_socket_options([&impl](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        impl.listenSocket = socket;
    });
    server.set_write_timeout(15, 0);

    server.set_pre_routing_handler(
        [&impl](const httplib::Request& request, httplib::Response& response) {
            tTrace = RequestTrace{SteadyClock::now()};
            const std::string& base = impl.options.basePath;
            if (request.path.rfind(base, 0) == 0) {
                const std::string script = request.path.substr(base.size());
                if (ScheduleScripts::isScript(script)) tTrace.script = script;
            }
            if (!impl.credential.matches(request.get_header_value("Authorization"))) {
                response.status = 401;
                response.set_header("WWW-Authenticate", "Basic realm=\"varn\", charset=\"UTF-8\"");
                response.set_content(ScheduleScripts::errorBody(QStringLiteral(
                                         "Authentication required: the service credential is "
                                         "missing or wrong.")),
                                     kJson);
                tTrace.status = "ERROR";
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });

    server.Post(".*", [&impl](const httplib::Request& request, httplib::Response& response) {
        const std::string& base = impl.options.basePath;
        const std::string script =
            request.path.rfind(base, 0) == 0 ? request.path.substr(base.size()) : std::string();
        const ScriptAnswer answer = impl.scripts.answer(script, request.body);
        response.status = answer.httpStatus;
        response.set_content(answer.body, kJson);
        tTrace.status = answer.status;
    });

    // httplib's own refusals (no route for the method, a body over the limit, ...) come with an
    // empty body; they get an envelope too, so that a client always reads JSON.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&,
                                                                     httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const QString message =
            response.status == 413 ? QStringLiteral("The request body is too large.")
            : response.status == 404 || response.status == 405
                ? QStringLiteral("Unknown script (scripts are called with POST).")
                : QStringLiteral("The request could not be served (HTTP %1).").arg(response.status);
        response.set_content(ScheduleScripts::errorBody(message), kJson);
        tTrace.status = "ERROR";
        return httplib::Server::HandlerResponse::Handled;
    }));

    // Without a handler the library would put the exception's text into a reply header.
    server.set_exception_handler(
        [&impl](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            std::string what = "unknown";
            try {
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            impl.write("unexpected failure: " + what);
            response.status = 500;
            response.set_content(ScheduleScripts::errorBody(QStringLiteral("The service failed.")),
                                 kJson);
            tTrace.status = "ERROR";
        });

    server.set_logger([&impl](const httplib::Request&, const httplib::Response& response) {
        const auto end = SteadyClock::now();
        std::string duration = "-";
        if (tTrace.start)
            duration = std::to_string(
                std::chrono::duration_cast<std::chrono::milliseconds>(end - *tTrace.start).count());
        const std::string time =
            QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
        impl.write(time + ' ' + tTrace.script + ' ' + std::to_string(response.status) + ' ' +
                   tTrace.status + ' ' + duration + " ms");
        tTrace = RequestTrace{};
    });
}

ScheduleServer::~ScheduleServer() {
    stop();
    if (thread_.joinable()) thread_.join();
}

int ScheduleServer::bind() {
    httplib::Server& server = impl_->server;
    const std::string& host = impl_->options.host;
    if (impl_->options.port == 0) {
        port_ = server.bind_to_any_port(host);
        if (port_ < 0) port_ = 0;
    } else if (server.bind_to_port(host, impl_->options.port)) {
        port_ = impl_->options.port;
    }
    if (port_ <= 0)
        throw std::runtime_error("cannot listen on " + host + ":" +
                                 std::to_string(impl_->options.port));
    // Listening again on a listening socket sets its backlog anew.
    if (impl_->listenSocket != INVALID_SOCKET) ::listen(impl_->listenSocket, SOMAXCONN);
    return port_;
}

void ScheduleServer::run() {
    impl_->server.listen_after_bind();
}

int ScheduleServer::start() {
    const int port = bind();
    thread_ = std::thread([this] { run(); });
    // stop() only takes effect on a server that runs, so return once it does; the socket is
    // bound already, so clients may connect from here on either way.
    for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

void ScheduleServer::stop() {
    impl_->server.stop();
}
