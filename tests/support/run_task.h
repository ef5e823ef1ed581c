// Runs a coroutine task to its end from a plain test body, processing Qt events meanwhile, and
// gives back its value or throws its error. (QCoro::waitFor never returns when the task throws
// before its first suspension.)
#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <exception>
#include <optional>
#include <type_traits>

template <class T>
T runTask(QCoro::Task<T>&& task) {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    std::exception_ptr error;
    bool done = false;
    auto body = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                result = co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    QCoro::Task<> running = body();
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}
