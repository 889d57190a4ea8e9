// What a background job's work or finishing step throws ends the job with a message instead of
// the program.
#include "widgets/backgroundjob.h"

#include <QCoreApplication>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

using namespace velunor;

namespace {

// Keeps, in order, the completed flag of each finished signal and each failure message, plus
// whether the finishing wrapper was entered.
struct Outcome {
    std::vector<bool> finished;
    QStringList failures;
    bool finishRan = false;
};

// Both signals are connected before start so that none is missed, and the wait of up to 60 s means
// the job has ended when the outcome is returned.
Outcome runJob(const BackgroundJob::Work &work, const BackgroundJob::Finish &finish = {})
{
    BackgroundJob job;
    Outcome out;
    QObject::connect(&job, &BackgroundJob::finished, [&out](bool completed) { out.finished.push_back(completed); });
    QObject::connect(&job, &BackgroundJob::failed, [&out](const QString &message) { out.failures << message; });
    // The wrapper sets finishRan before calling finish, so a finishing step that throws still
    // shows finishRan as true.
    EXPECT_TRUE(job.start(work, [&out, finish] {
        out.finishRan = true;
        if (finish)
            finish();
    }));
    EXPECT_TRUE(job.waitForFinished(60000));
    return out;
}

} // namespace

TEST(BackgroundJob, WhateverTheWorkThrowsFailsTheJobWithAMessage)
{
    struct Case {
        const char *what;
        std::function<void()> toss;
        const char *message;
    };
    // Each kind of thrown value gets its own message, and a library exception's what() text, such
    // as "vector::reserve", is quoted in it.
    const Case cases[] = {
        {"memory", [] { throw std::bad_alloc(); }, "Операция не выполнена. Не хватило памяти для этой операции."},
        {"library", [] { throw std::length_error("vector::reserve"); },
         "Операция не выполнена. Внутренняя ошибка библиотеки: vector::reserve."},
        {"not an exception class", [] { throw 7; }, "Операция не выполнена. Внутренняя ошибка программы."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = runJob([&c](const ProgressCallback &) { c.toss(); });
        EXPECT_EQ(out.finished, std::vector<bool>{false});
        EXPECT_FALSE(out.finishRan) << "nothing is put in place after a failure";
        EXPECT_EQ(out.failures, QStringList{QString::fromUtf8(c.message)});
    }
}

TEST(BackgroundJob, AThrowingFinishingStepIsReportedToo)
{
    // The work itself succeeds, so finished carries true, yet the throw in the finishing step
    // still gives exactly one failure message.
    const Outcome out = runJob([](const ProgressCallback &) {}, [] { throw std::bad_alloc(); });
    EXPECT_EQ(out.finished, std::vector<bool>{true});
    EXPECT_TRUE(out.finishRan);
    EXPECT_EQ(out.failures, QStringList{QStringLiteral("Операция не выполнена. Не хватило памяти для этой операции.")});
}
