#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

class QThreadPool;

namespace vanrik {

// Work for Qt's global thread pool, handed over so that a thread sanitizer sees the order the pool really gives.
// The pool orders the submitting thread before its worker, and the worker before whoever sees its future finish,
// through locks inside Qt that the sanitizer cannot look into; without these announcements every value a task
// carries to its worker or back reads as a race. Outside a sanitizer build the announcements are no code at all.
class PoolWork
{
public:
    // Starts work on the global pool (or on `pool`). The future finishes once work has returned and its captures are gone. Work
    // keeps its own failures (one that escapes ends the process). What work wrote may be read after the future
    // finished and Received(token) was called with the same token.
    static QFuture<void> Start(std::function<void()> work, const void* token, QThreadPool* pool = nullptr);
    static void Received(const void* token) noexcept;

    // Runs work on the pool and hands back its result, or its failure, on the awaiting thread. The function object
    // stays in the caller's coroutine: its captures end their lives on the awaiting thread, never on the worker.
    template <typename Work>
    static QCoro::Task<std::invoke_result_t<Work&>> Run(Work work)
    {
        using Result = std::invoke_result_t<Work&>;
        struct Job
        {
            Work* work;
            std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
            std::exception_ptr failure;
        } job{&work};
        QFuture<void> done = Start(
            [on = &job] {
                try {
                    if constexpr (std::is_void_v<Result>)
                        (*on->work)();
                    else
                        on->result.emplace((*on->work)());
                } catch (...) {
                    on->failure = std::current_exception();
                }
            },
            &job);
        co_await done;
        Received(&job);
        if (job.failure)
            std::rethrow_exception(job.failure);
        if constexpr (!std::is_void_v<Result>)
            co_return std::move(*job.result);
    }
};

} // namespace vanrik
