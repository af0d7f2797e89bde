// Writes the input events an InputSystem receives as an input script (see InputScript.h), so
// that playing the file back through --input-script feeds the game the same events in the
// same frames. Each event goes out as one line at the time of the frame that took it in;
// positions become screen fractions chosen so that the replay lands on the very same pixel,
// numbers are written so that they read back to the same bits, and typed text is escaped so
// that spaces and '#' survive. Lines are flushed every frame: a run that crashes leaves a
// recording up to its last frame, which is the one a bug report needs.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/input/InputEvent.h"
#include "engine/input/Screen.h"

namespace sf {

class InputRecorder {
public:
    // Into a stream that outlives the recorder (tests).
    explicit InputRecorder(std::ostream& out);
    // Into a new file at `path` (replacing one that is there); none, with `error`, when it
    // cannot be written.
    static std::unique_ptr<InputRecorder> Open(const std::string& path, std::string& error);

    // One script line for `event` at `time` seconds, positions in pixels of `screen`; none for
    // an event the script format cannot carry (a key without a name).
    static std::optional<std::string> Line(double time, const InputEvent& event, const ScreenState& screen);
    // Text as a script's text line writes it: every byte that is a space, '#', '\' or a
    // control character becomes \xHH, so the line is one word that reads back exactly.
    static std::string EscapeText(std::string_view text);

    // "# text", one line for each line of `text`.
    void Comment(std::string_view text);
    void Record(double time, const InputEvent& event, const ScreenState& screen);
    // The frame's lines reach the file.
    void EndFrame();

    int recorded() const { return m_Recorded; }
    int skipped() const { return m_Skipped; }
    // A write failed (disk full, file gone): said once on the log, the run goes on.
    bool failed() const { return m_Failed; }

private:
    void Check();

    std::unique_ptr<std::ofstream> m_File;
    std::ostream* m_Out;
    int m_Recorded = 0;
    int m_Skipped = 0;
    bool m_Failed = false;
    bool m_Dirty = false;
};

}  // namespace sf
