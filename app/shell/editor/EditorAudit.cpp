/*
 * Runs one audit at a time on a worker thread, sharing atomics for progress and cancelling and a
 * mutex for the report. Start cancels and joins the old worker before it sets up the new one.
 */
#include "app/shell/editor/EditorAudit.h"

#include "framework/core/TestEvents.h"

using namespace ZbGame;

namespace ZbApp {

EditorAudit::~EditorAudit()
{
    Cancel();
    Join();
}

void EditorAudit::Join()
{
    if (thread_.joinable())
        thread_.join();
}

void EditorAudit::Cancel()
{
    cancel_ = true;
}

void EditorAudit::Clear()
{
    Cancel();
    Join();
    std::lock_guard<std::mutex> lock(mutex_);
    report_.reset();
}

void EditorAudit::Start(const LevelRecord& level)
{
    Clear();
    audited_ = level;
    // Must follow Clear, which leaves the flag set; otherwise the new audit would start cancelled.
    cancel_ = false;
    positions_ = 0;
    running_ = true;
    Orbwright::TestEvents::Write("audit-started");
    thread_ = std::thread([this, level] {
        ZbGame::Audit::AuditOptions options;
        options.memoryCapBytes = kMemoryCap;
        ZbGame::Audit::AuditReport report = ZbGame::Audit::AuditLevel(
            level, options,
            [this](const ZbGame::Audit::AuditProgress& p) { positions_ = p.positions; }, &cancel_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            report_ = std::move(report);
        }
        // Lowered only after the report is stored, so a caller that sees the audit ended finds its
        // report.
        running_ = false;
        Orbwright::TestEvents::Write(cancel_ ? "audit-cancelled" : "audit-done");
    });
}

std::optional<ZbGame::Audit::AuditReport> EditorAudit::Report() const
{
    if (running_)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    return report_;
}

}  // namespace ZbApp
