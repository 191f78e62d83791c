// The HB text as the start finds it, whatever it holds, with whatever checkpoint: the start
// closes or reopens the last record and rebuilds the board, a session runs and ends. Nothing
// crashes or throws; the stored text only ever grows past what was there (unless the start takes
// back the end record of the very session it goes on with); the board cuts the text as a walk of
// its characters does, and never splits a character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Form1Rig.h"
#include "FuzzInput.h"
#include "ui/Utf8.h"

namespace {

using rig::Form1Rig;
using Rows = std::vector<std::vector<std::string>>;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool Ascii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The board as the selection's walk, one character at a time, makes it (for text of one-byte
// characters): a field ends where the selection ends with "//", less the three characters before.
Rows ReferenceRebuild(const std::string& text) {
    Rows rows;
    int state = 0;
    auto take = [&](std::string field) {
        if (state == 0) rows.insert(rows.begin(), {std::move(field), "", ""});
        else rows.front()[state] = std::move(field);
        state = (state + 1) % 3;
    };
    std::size_t start = 0, length = 0;
    while (start + length != text.size()) {
        ++length;
        if (length >= 2 && text[start + length - 2] == '/' && text[start + length - 1] == '/') {
            take(length >= 3 ? text.substr(start, length - 3) : "");
            start = std::min(start + length + 1, text.size());
            length = 0;
        }
    }
    if (!text.empty()) take(text.substr(start, length));
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    // The HB text, then the checkpoint's beginning, end and duration.
    const auto parts = fuzz::Parts(data + 1, size - 1, 4);
    const std::string& text = parts[0];
    const bool boardEnabled = flags & 1;
    const bool sameConnection = flags & 2;  // the checkpoint's connection still runs

    Form1Rig q;
    q.w.settings.Set(setting::kBoardFlag, boardEnabled ? "1" : "0");
    q.w.settings.Set(setting::kHbText, text);
    // The checkpoint's beginning: the input's, or the text's last field (the usual case).
    std::string begin = parts[1];
    if (flags & 4) begin = text.substr(text.rfind(" // ") == std::string::npos ? 0 : text.rfind(" // ") + 4);
    q.w.settings.Set(setting::kSessionBegin, begin);
    q.w.settings.Set(setting::kSessionEnd, parts[2]);
    q.w.settings.Set(setting::kSessionDuration, parts[3]);
    if (sameConnection) {
        q.Connect(60'000);
        q.w.settings.Set(setting::kSessionHandle, std::to_string(q.w.line.handle));
        q.w.settings.Set(setting::kSessionSince, std::to_string(Form1Rig::kBootTick - 60'000));
        q.w.settings.Set(setting::kSessionBaseHours, "1");
        q.w.settings.Set(setting::kSessionBaseMinutes, "2");
        q.w.settings.Set(setting::kSessionBaseSeconds, "3");
    }
    q.Load();

    const std::string loaded = q.Hb();
    if (!sameConnection) Check(loaded.compare(0, text.size(), text) == 0);
    if (boardEnabled && !q.f.Text1.Text().empty()) {
        if (Ascii(loaded)) Check(q.Rows() == ReferenceRebuild(loaded));
        if (ui::IsUtf8(loaded))
            for (const auto& row : q.Rows())
                for (const auto& field : row) Check(ui::IsUtf8(field));
    }

    // A session, then its end, for inputs that ask for one (it costs a second of ticks).
    if (!(flags & 8)) return 0;
    if (!sameConnection) q.Connect(5'000);
    q.Run(1100 + (flags >> 4) * 10);
    q.Disconnect();
    q.Run(1);
    const std::string after = q.Hb();
    if (!sameConnection && !loaded.empty() && q.f.Text1.Text() == after)
        Check(after.compare(0, loaded.size(), loaded) == 0);
    Check(q.Stored(setting::kSessionBegin) == "");
    return 0;
}
