/*
 * Provides the con::platform calls over the in-memory `script`, so the runtime's unit tests can
 * drive it without real handles. `start` installs a fresh script, binds the runtime through
 * `con::startup`, then fills both output buffers with the stale byte. Reads serve the repeated
 * filler first, then `input`, and pad the caller's buffer with `past`. Writes append to `output`,
 * count their calls, and may be capped or made to fail. Each write refills with stale bytes what
 * it took and what lies past its size, so a write that sends extra buffer bytes shows them.
 * `exit_process` throws `Exit` instead of ending the process.
 */
#include "tests/unit/scripted_platform.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console/runtime.h"
#include "console/stream.h"

namespace scripted {

// Shared by the platform calls below and by the tests; `start` replaces it whole.
Script script;

namespace {

using con::detail::StreamState;

// The output stream or the report stream whose buffer holds buf, or null.
StreamState* output_holding(const std::uint8_t* buf)
{
    // The `<=` also accepts the address one past a buffer's end, which is where a write of an
    // empty buffer could point.
    for (auto* s : {&con::detail::state(con::output), &con::detail::state(con::detail::report_stream)})
        if (buf >= s->buffer && buf <= s->buffer + StreamState::buffer_size) return s;
    return nullptr;
}

void make_stale(std::uint8_t* from, std::uint8_t* to)
{
    // Overwrites with `script.stale` so that bytes the runtime has not put there since stand out
    // in `output`.
    std::fill(from, to, static_cast<std::uint8_t>(script.stale));
}

}  // namespace

void start(Script s)
{
    script = std::move(s);
    // The upper bounds at their maximum leave no program chain end, since no program body runs
    // under these tests.
    con::startup(
        {0, UINTPTR_MAX, UINTPTR_MAX});  // no chain end: these reads and writes run outside a program
    // Done after startup, so that bytes startup left in the buffers are overwritten too.
    for (auto* out : {&con::detail::state(con::output), &con::detail::state(con::detail::report_stream)})
        make_stale(out->buffer, out->buffer + StreamState::buffer_size);
}

std::string unread()
{
    const auto& in = con::detail::state(con::input);
    // The `max` keeps the length at zero if `position` has passed `read_end`.
    std::string rest(reinterpret_cast<const char*>(in.buffer) + in.position,
                     static_cast<std::size_t>(std::max(0, in.read_end - in.position)));
    return rest + script.input;
}

}  // namespace scripted

namespace con::platform {

using scripted::script;

// `kind` counts only handle `in` (0) as standard input and treats every other handle as output.
enum : Handle { in = 0, out = 1, err = 2 };

Handle standard_handle(Standard which) { return static_cast<Handle>(which); }

Kind kind(Handle h)
{
    // Output queries are not counted; only input queries add to `kind_queries`.
    if (h != in) return script.output_is_device ? Kind::character_device : Kind::file;
    ++script.kind_queries;
    return script.input_kind;
}

namespace {

// The next bytes of input, at most room of them: from the repeated filler while it lasts, then
// from the input; a device stops after a line's LF.
std::size_t deliver(std::uint8_t* buf, std::size_t room)
{
    bool filling = script.delivered < script.filler_bytes && !script.filler.empty();
    const std::string& from = filling ? script.filler : script.input;
    // The filler is never erased, so the offset comes from `delivered`; filler "ab" with 3 bytes
    // delivered starts at 1.
    std::size_t at = filling ? static_cast<std::size_t>(script.delivered % script.filler.size()) : 0;
    std::size_t n = std::min(room, from.size() - at);
    // Stops at `filler_bytes`, so the next read switches to `input`.
    if (filling) n = std::min(n, static_cast<std::size_t>(script.filler_bytes - script.delivered));
    if (script.input_kind == Kind::character_device) {
        auto lf = from.find('\n', at);
        // For example, from "ab\ncd" at 0, n is at most 3: a device read ends just after the LF.
        if (lf != std::string::npos) n = std::min(n, lf + 1 - at);
    }
    std::memcpy(buf, from.data() + at, n);
    // Only real input is consumed; what is left is what `unread` reports.
    if (!filling) script.input.erase(0, n);
    script.delivered += n;
    return n;
}

}  // namespace

Transfer read(Handle, std::uint8_t* buf, std::int32_t size)
{
    ++script.reads;
    // `chunk` caps each read below the caller's size.
    auto room = static_cast<std::size_t>(std::min(size, script.chunk));
    bool filling = script.delivered < script.filler_bytes && !script.filler.empty();
    // With nothing left, the read reports 0 bytes and `read_error`, which is 0 at a plain end.
    if (!filling && script.input.empty()) return {0, script.read_error};
    std::size_t n = deliver(buf, room);
    // Pads to the caller's size; with past "\r\n", n 3 and size 6, bytes 3 to 5 become '\r', '\n',
    // '\r'.
    for (std::size_t i = n; i < static_cast<std::size_t>(size) && !script.past.empty(); ++i)
        buf[i] = static_cast<std::uint8_t>(script.past[(i - n) % script.past.size()]);
    return {static_cast<std::int32_t>(n), 0};
}

Transfer write(Handle, const std::uint8_t* buf, std::int32_t size)
{
    script.writes.push_back(size);
    con::detail::StreamState* stream = scripted::output_holding(buf);
    // Only a write that begins at a buffer's start counts as a write-out; a retry of a partial
    // write does not.
    if (stream != nullptr && buf == stream->buffer) ++script.write_outs;
    // With fail_after 10 and 7 bytes out, room is 3: a write of 5 takes 3, and the next write
    // takes none.
    auto room = script.fail_after > script.output.size() ? script.fail_after - script.output.size() : 0;
    auto n = room == 0 ? 0
                       : std::min<std::size_t>({static_cast<std::size_t>(size), room,
                                                static_cast<std::size_t>(script.write_limit)});
    script.output.append(reinterpret_cast<const char*>(buf), n);
    if (stream != nullptr) {  // what was taken, and all past what was handed, is stale now
        auto* at = const_cast<std::uint8_t*>(buf);
        scripted::make_stale(at, at + n);
        // Runs even when nothing was taken, so a failed write still marks the buffer's tail past
        // `size`.
        scripted::make_stale(at + size, stream->buffer + con::detail::StreamState::buffer_size);
    }
    if (room == 0) return {0, script.write_error};
    return {static_cast<std::int32_t>(n), 0};
}

std::uint32_t report_address(std::uintptr_t code) { return static_cast<std::uint32_t>(code); }

void install_fault_handler(FaultSink, const Frame&) { }
void remove_fault_handler() { }

// Tests catch `Exit` to read the code the runtime exits with.
void exit_process(std::uint32_t code) { throw scripted::Exit{code}; }

}  // namespace con::platform
