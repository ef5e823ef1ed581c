// runTask: waits for a task in a nested event loop and gives its result, or rethrows its
// failure. (QCoro::waitFor of QCoro 0.8 keeps waiting forever when the task ends with an
// exception, so a test of a failure needs this.)
#pragma once

#include <QCoro/QCoroTask>
#include <exception>
#include <optional>

namespace test_support {

template <class T>
QCoro::Task<std::optional<T>> capturing(QCoro::Task<T> task, std::exception_ptr* failure) {
    try {
        T value = co_await task;
        co_return std::optional<T>(std::move(value));
    } catch (...) {
        *failure = std::current_exception();
    }
    co_return std::nullopt;
}

inline QCoro::Task<bool> capturingVoid(QCoro::Task<> task, std::exception_ptr* failure) {
    try {
        co_await task;
        co_return true;
    } catch (...) {
        *failure = std::current_exception();
    }
    co_return false;
}

template <class T>
T runTask(QCoro::Task<T> task) {
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        QCoro::Task<bool> wrapped = capturingVoid(std::move(task), &failure);
        QCoro::waitFor(wrapped);
        if (failure) std::rethrow_exception(failure);
    } else {
        QCoro::Task<std::optional<T>> wrapped = capturing<T>(std::move(task), &failure);
        std::optional<T> result = QCoro::waitFor(wrapped);
        if (failure) std::rethrow_exception(failure);
        return std::move(*result);
    }
}

}  // namespace test_support
