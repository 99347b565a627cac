// EditorAudit: the design audit of the edited level (game/audit), run on a
// thread of its own so the window keeps drawing and taking input. The panel
// shows its progress and can cancel it; the report is kept for the panel.
#pragma once

#include "game/GameTypes.h"
#include "game/audit/LevelAudit.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace ZbApp {

class EditorAudit {
public:
    EditorAudit() = default;
    ~EditorAudit();  // cancels and waits for a running audit
    EditorAudit(const EditorAudit&) = delete;
    EditorAudit& operator=(const EditorAudit&) = delete;

    // Starts auditing a copy of `level`; a running audit is cancelled first.
    void Start(const ZbGame::LevelRecord& level);
    void Cancel();
    // Forgets the last report (another level is shown).
    void Clear();
    bool Running() const { return running_.load(); }
    uint64_t Positions() const { return positions_.load(); }
    // The last finished audit's report, if any.
    std::optional<ZbGame::Audit::AuditReport> Report() const;
    // The level the last audit was started on (what its report is about).
    const ZbGame::LevelRecord& Audited() const { return audited_; }

    // The audit's memory cap: enough for the levels of a 16 × 16 board an
    // author makes, far below what the machine has.
    static constexpr size_t kMemoryCap = size_t{512} << 20;

private:
    void Join();

    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<uint64_t> positions_{0};
    mutable std::mutex mutex_;
    std::optional<ZbGame::Audit::AuditReport> report_;
    ZbGame::LevelRecord audited_{};
};

}  // namespace ZbApp
