/*
 * Checks a whole automation script first, then plays it on the game one command at a time. Parse
 * runs every line through ParseLine and CheckArgs but keeps only where each command starts; Run
 * builds each command again through CommandAt just before carrying it out. Pointer events and
 * passing time go through the ScriptLoop, while selectors are matched against the scene as it
 * stands when their command runs. The first command that fails prints one line to standard output
 * and ends the run with a non-zero status. DumpScene turns the scene into JSON and also serves the
 * dump command.
 */
#include "platform/headless/ScriptRunner.h"

#include <fmt/format.h>
#include <re2/re2.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/Engine.h"
#include "platform/core/Component.h"
#include "platform/core/Files.h"
#include "platform/headless/AutomationActions.h"
#include "platform/input/WorldTransform.h"
#include "platform/render/Renderer.h"
#include "platform/services/DataFolder.h"
#include "platform/input/Camera.h"
#include "platform/twod/WorldView.h"
#include "platform/ui/UiTree.h"

// Index of this file:
// [SECTION] Arguments
// [SECTION] Finding what a player could touch
// [SECTION] Scene dump
// [SECTION] Parsing
// [SECTION] Public entry points
// [SECTION] Running a script

namespace platform {
namespace {

// [SECTION] Arguments

std::vector<std::string> Split(const std::string& line) {
    // A run of blanks counts as one separator and quotes have no meaning, so a word never holds a
    // blank. ParseLine goes back to the raw line for patterns that do.
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// A plain decimal number (no "inf", "nan" or hexadecimal) whose size is at most `limit`.
bool IsNumber(const std::string& s, bool allowSign = true, double limit = ScriptRunner::kMaxCoordinate) {
    // Lets through only the characters of decimal notation, since strtod would also read words and
    // hexadecimal. A bad order such as "1-2" passes here and fails below, where strtod stops
    // before the end of the string.
    if (s.empty() || s.find_first_not_of("+-0123456789.eE") != std::string::npos) return false;
    // Refuses a leading sign only, so a small number such as "1e-3" stays valid.
    if (!allowSign && (s[0] == '-' || s[0] == '+')) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && errno != ERANGE && std::isfinite(v) && std::fabs(v) <= limit;
}

// At most 8 digits: the largest count, 99999999, fits the int that atoi returns in Run.
bool IsCount(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() < 9;
}

// How many arguments a verb takes, checked before their content; a negative maxArgs means no upper
// limit. A verb added to the table also needs a branch in Run, which passes over a verb it has no
// branch for.
struct Shape {
    const char* verb;
    int minArgs, maxArgs;
};
constexpr Shape kShapes[] = {
    {"frames", 1, 1}, {"wait", 1, 1},       {"tap", 2, 2},   {"down", 2, 2},       {"move", 2, 2},
    {"up", 2, 2},     {"drag", 4, 5},       {"press", 1, 1}, {"background", 0, 0}, {"foreground", 0, 0},
    {"clock", 1, 1},  {"screenshot", 1, 1}, {"dump", 1, 1},  {"expect", 2, -1},    {"expect-file", 2, -1},
    {"quit", 0, 0},   {"call", 1, -1},
};

// RE2 matches in linear time without recursion, so no pattern can hang or crash the runner.
std::string CompileRegex(ScriptRunner::Command& c, const std::string& pattern) {
    RE2::Options options;
    // The error reaches the user in the returned message, so RE2 need not log it as well.
    options.set_log_errors(false);
    // An RE2 object can't be copied; holding it by shared pointer keeps Command copyable.
    auto re = std::make_shared<const RE2>(pattern, options);
    if (!re->ok()) return fmt::format("malformed regular expression {} ({})", pattern, re->error());
    c.regex = std::move(re);
    return "";
}

// Returns an empty string when the arguments are good, otherwise the reason. It also fills in the
// command's selector and regex, which Run dereferences without a check. The argument count must
// already fit kShapes, because the elements are indexed directly.
std::string CheckArgs(ScriptRunner::Command& c) {
    auto& a = c.args;
    const std::string& v = c.verb;
    if (v == "frames") return IsCount(a[0]) ? "" : "frames needs a whole number";
    if (v == "wait")
        return IsNumber(a[0], false, ScriptRunner::kMaxWaitSeconds)
                   ? ""
                   : fmt::format("wait needs seconds (0 to {:g})", ScriptRunner::kMaxWaitSeconds);
    if (v == "tap" || v == "down" || v == "move" || v == "up")
        return IsNumber(a[0]) && IsNumber(a[1])
                   ? ""
                   : fmt::format("{} needs X Y in pixels (at most {:g})", v, ScriptRunner::kMaxCoordinate);
    if (v == "drag") {
        for (size_t i = 0; i < 4; ++i)
            if (!IsNumber(a[i]))
                return fmt::format("drag needs X1 Y1 X2 Y2 [STEPS] in pixels (at most {:g})",
                                   ScriptRunner::kMaxCoordinate);
        // The fifth argument is optional; Run uses 10 steps without it.
        return a.size() == 5 && (!IsCount(a[4]) || a[4] == "0") ? "drag STEPS is a whole number above 0" : "";
    }
    if (v == "clock") {
        // The number after '+' may not have a sign of its own, so "+-5" is refused. The limit is
        // the clock's whole range; whether the step fits from the current time is known only in
        // Run.
        return a[0].size() > 1 && a[0][0] == '+' &&
                       IsNumber(a[0].substr(1), false,
                                std::chrono::duration<double>(Clock::Latest() - Clock::Earliest()).count())
                   ? ""
                   : "clock needs +SECONDS (a finite number of seconds the clock can hold)";
    }
    if (v == "press" || v == "expect") {
        c.selector = Selector::Parse(a[0]);
        if (!c.selector) return fmt::format("malformed selector {}", a[0]);
        if (v == "press") return "";
        if (a[1] == "active" || a[1] == "inactive")
            return a.size() == 2 ? "" : "expect SELECTOR active|inactive";
        // Blanks in the pattern are no concern here: ParseLine has already joined its words into
        // a[2].
        if (a[1] == "text") {
            if (a.size() < 3) return "expect SELECTOR text REGEX";
            return CompileRegex(c, a[2]);
        }
        return "expect SELECTOR active|inactive|text REGEX";
    }
    if (v == "expect-file") {
        if (!DataFolder::IsValidName(a[0])) return fmt::format("{} is not a data file name", a[0]);
        if (a[1] == "contains") {
            if (a.size() < 3) return "expect-file NAME contains REGEX";
            return CompileRegex(c, a[2]);
        }
        return a[1] == "exists" || a[1] == "missing" ? "" : "expect-file NAME exists|missing|contains REGEX";
    }
    // The remaining verbs have nothing to check in advance. An unwritable path or an unknown
    // action for "call" shows up only when the command runs.
    return "";
}

// [SECTION] Finding what a player could touch

// Where a node is on the screen: its layout rectangle, or for a scene object what it draws through the
// camera.
Rect ShownRect(const Node& node) {
    // WorldView gives no bounds for a node it doesn't place in the world, and the layout rectangle
    // is used then.
    if (std::optional<Rect> world = WorldView::ScreenBounds(node)) return *world;
    return node.ScreenRect();
}

// A node counts as within itself, so Touchable also accepts a direct hit on the match.
bool Within(const Node* node, const Node& ancestor) {
    for (; node; node = node->Parent())
        if (node == &ancestor) return true;
    return false;
}

// The first match a player could touch: shown, with an area, and not under something else at its centre.
// What is wrong with the matches when none is.
std::string Touchable(Engine& engine, const std::vector<Node*>& matches, Node*& target) {
    if (matches.empty()) return "matches no node";
    // Stays the answer only if every match is hidden. Each later obstacle overwrites it, so with
    // one hidden match, one without area and one covered, the message names the cover.
    std::string problem = "matches only hidden nodes";
    for (Node* n : matches) {
        if (!n->ActiveInHierarchy()) continue;
        const Rect r = ShownRect(*n);
        if (r.w <= 0 || r.h <= 0) {
            problem = "has no area on the screen";
            continue;
        }
        // A scene object is touched through the camera; a UI node must be what the finger lands on, or
        // inside it, or hold it (a button's label).
        Node* hit = WorldTransform::IsUiNode(*n) ? UiTree::HitTest(engine.GetScene().Root(), r.Center()) : n;
        // Both directions are needed. Pressing a button may hit the label inside it, and pressing
        // a label may hit the button around it; both pass. A hit on a sibling panel lies on
        // neither path and counts as cover.
        if (hit && !Within(hit, *n) && !Within(n, *hit)) {
            problem = fmt::format("is covered by {}", hit->Path());
            continue;
        }
        target = n;
        return "";
    }
    return problem;
}

// [SECTION] Scene dump

void DumpNode(Node& node, nlohmann::json& out) {
    // The output is one flat list with each node ahead of its descendants; the path shows the
    // nesting. The node passed in is not listed itself, so a dump starts at the root's children.
    // Inactive nodes are listed too.
    for (auto& child : node.Children()) {
        nlohmann::json j;
        j["path"] = child->Path();
        j["name"] = child->Name();
        j["active"] = child->ActiveInHierarchy();
        const Rect r = ShownRect(*child);
        j["rect"] = {std::lround(r.x), std::lround(r.y), std::lround(r.w), std::lround(r.h)};
        // Without a main camera there is no projection, and the key is left out.
        if (const Camera* cam = Camera::Main(); cam && !WorldTransform::IsUiNode(*child)) {
            // A scene object: where its origin shows on screen.
            Vec3 w = WorldTransform::Position(*child);
            Vec2 at = cam->WorldToScreen({w.x, w.y});
            j["screenAt"] = {std::lround(at.x), std::lround(at.y)};
        }
        if (UiTree::IsPressable(*child)) {
            const Rect& t = child->TouchRect();
            j["touch"] = {std::lround(t.x), std::lround(t.y), std::lround(t.w), std::lround(t.h)};
        }
        nlohmann::json components = nlohmann::json::array();
        for (auto& c : child->Components()) {
            const std::string& type = c->TypeName();
            components.push_back(type.empty() ? "?" : type);
            // Components write their own keys straight into the node's object, next to the ones
            // set above. The "components" list is stored after this loop, so it replaces a key of
            // that name written here.
            c->Describe(j);
        }
        j["components"] = components;
        out.push_back(std::move(j));
        DumpNode(*child, out);
    }
}

// The texts a node shows (labels and whatever else describes a "text").
std::string ShownText(Node& node) {
    // Collects the same descriptions as a dump, so "expect ... text" checks what a dump would show
    // under "text". A missing or non-string value gives an empty string.
    nlohmann::json j = nlohmann::json::object();
    for (auto& c : node.Components()) c->Describe(j);
    auto it = j.find("text");
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

enum class LineKind { Blank, Command, Malformed };

// [SECTION] Parsing

// One line of a script: a command in `c`, nothing, or a malformed line with the reason in `error`.
LineKind ParseLine(std::string line, int number, ScriptRunner::Command& c, std::string& error) {
    // Scripts saved with CRLF line ends leave a '\r' here, because the text is split at '\n'
    // alone.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string body = line;
    // A comment starts at '#' at the start of a line or after a blank; "name[0]" selectors keep theirs.
    for (size_t i = 0; i < body.size(); ++i) {
        // "tap 5 5 # ok" is cut at the '#', while "a#b" stays whole. A pattern can't hold a '#'
        // after a blank for the same reason.
        if (body[i] == '#' && (i == 0 || body[i - 1] == ' ' || body[i - 1] == '\t')) {
            body.resize(i);
            break;
        }
    }
    auto words = Split(body);
    if (words.empty()) return LineKind::Blank;
    // Starts from an empty command, so no selector or regex of an earlier line is left in a reused
    // object.
    c = ScriptRunner::Command{};
    c.line = number;
    c.verb = words[0];
    c.args.assign(words.begin() + 1, words.end());
    const Shape* shape = nullptr;
    for (auto& s : kShapes)
        if (c.verb == s.verb) shape = &s;
    if (!shape) {
        error = fmt::format("script line {}: unknown command '{}'", number, c.verb);
        return LineKind::Malformed;
    }
    int n = int(c.args.size());
    // Must come before CheckArgs, which indexes the arguments without looking at their number.
    if (n < shape->minArgs || (shape->maxArgs >= 0 && n > shape->maxArgs)) {
        error = fmt::format("script line {}: wrong number of arguments for {}", number, c.verb);
        return LineKind::Malformed;
    }
    // With three arguments the pattern is a single word and already in place. Only more than three
    // mean that Split broke it up.
    if ((c.verb == "expect" || c.verb == "expect-file") && n > 3) {
        // A regular expression may hold blanks: the rest of the line after "text " ("contains ").
        const std::string word = c.verb == "expect" ? "text" : "contains";
        size_t pos = body.find(" " + word + " ");
        if (c.args[1] != word || pos == std::string::npos) {
            error = fmt::format("script line {}: wrong number of arguments for {}", number, c.verb);
            return LineKind::Malformed;
        }
        // For "expect a text hello world", pos is 8 and 8 + 4 + 2 = 14 is where "hello" starts.
        // Inner blanks are kept as written; trailing ones go, such as those before a comment.
        std::string re = body.substr(pos + word.size() + 2);
        while (!re.empty() && (re.back() == ' ' || re.back() == '\t')) re.pop_back();
        c.args.resize(2);
        c.args.push_back(re);
    }
    // Runs after the pattern is joined, so that the whole of it is compiled and not just its first
    // word.
    if (std::string problem = CheckArgs(c); !problem.empty()) {
        error = fmt::format("script line {}: {}", number, problem);
        return LineKind::Malformed;
    }
    return LineKind::Command;
}

}  // namespace

// [SECTION] Public entry points

std::string DumpScene(Engine& engine) {
    // Brings rectangles up to date before they are read; changes since the last frame would
    // otherwise be missing from the dump.
    engine.Layout();
    nlohmann::json nodes = nlohmann::json::array();
    DumpNode(engine.GetScene().Root(), nodes);
    nlohmann::json doc;
    doc["screen"] = {engine.ScreenSize().x, engine.ScreenSize().y};
    doc["density"] = engine.Density();
    doc["frame"] = engine.GetTime().frameCount;
    doc["nodes"] = std::move(nodes);
    return doc.dump(2);
}

std::optional<std::string> ScriptRunner::ReadScript(const std::string& file, std::string& error) {
    if (file == "-") {
        std::string text;
        char buffer[65536];
        // The last read usually comes up short and fails, yet holds data, hence the gcount test.
        // For 70000 bytes the reads give 65536, then 4464, then 0, which ends the loop.
        while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
            text.append(buffer, size_t(std::cin.gcount()));
            // Tested after each block, so endless input stops at most one buffer past the limit.
            if (text.size() > kMaxScriptBytes) {
                error = "can't read the script from standard input: larger than 16 MB";
                return std::nullopt;
            }
        }
        return text;
    }
    Files::ReadResult r = Files::ReadRegular(file, kMaxScriptBytes);
    if (r.status == Files::ReadStatus::Ok) return std::move(r.data);
    error = r.status == Files::ReadStatus::Missing ? fmt::format("can't read script {}: no such file", file)
                                                   : fmt::format("can't read script {}: {}", file, r.reason);
    return std::nullopt;
}

std::optional<ScriptRunner> ScriptRunner::Parse(std::string text, std::string& error) {
    // Every line is checked now, but only the text and where each command starts are kept: a command
    // is read again when it runs, so a long script costs little more than its own size.
    ScriptRunner runner;
    // The text is moved in first because the starts refer to it. They are offsets and not
    // pointers, so they stay valid when the runner itself is moved.
    runner.text_ = std::move(text);
    const std::string& all = runner.text_;
    int number = 0;
    for (size_t pos = 0; pos < all.size();) {
        // The last line needs no '\n': its end is the end of the text, and pos then steps past it
        // and ends the loop.
        size_t end = all.find('\n', pos);
        if (end == std::string::npos) end = all.size();
        // Blank and comment lines count too, so messages carry the number an editor shows.
        ++number;
        Command c;
        switch (ParseLine(all.substr(pos, end - pos), number, c, error)) {
            case LineKind::Malformed:
                return std::nullopt;
            case LineKind::Command:
                // For "frames 1\n\nquit" the starts are {0, 1} and {10, 3}. 32 bits are ample for
                // a script within kMaxScriptBytes.
                runner.starts_.push_back({uint32_t(pos), uint32_t(number)});
                break;
            case LineKind::Blank:
                break;
        }
        pos = end + 1;
    }
    return runner;
}

// The result of ParseLine is not looked at, since the same line already passed in Parse. An index
// out of range throws from at().
ScriptRunner::Command ScriptRunner::CommandAt(size_t i) const {
    const Start& start = starts_.at(i);
    size_t end = text_.find('\n', start.offset);
    if (end == std::string::npos) end = text_.size();
    Command c;
    std::string error;
    ParseLine(text_.substr(start.offset, end - start.offset), int(start.line), c, error);
    return c;
}

// Parses every command afresh on each call and returns copies, so a caller should keep the result
// rather than call it in a loop.
std::vector<ScriptRunner::Command> ScriptRunner::Commands() const {
    std::vector<Command> out;
    for (size_t i = 0; i < starts_.size(); ++i) out.push_back(CommandAt(i));
    return out;
}

// [SECTION] Running a script

int ScriptRunner::Run(Engine& engine, Renderer& renderer, ScriptLoop& loop) {
    // All pointer commands use finger 0, so a script drives one finger. Each event also lets time
    // run on to the frame that takes it.
    auto pointer = [&](PointerEvent::Type type, float x, float y) { loop.Pointer({type, {x, y}, 0, true}); };
    for (size_t index = 0; index < starts_.size(); ++index) {
        const Command c = CommandAt(index);
        const auto& a = c.args;
        // Needs no error check, as CheckArgs accepted the text. A float holds whole pixels exactly
        // here: coordinates stop at 1e6, below 2^24.
        auto num = [&](size_t i) { return float(std::strtod(a[i].c_str(), nullptr)); };
        if (c.verb == "frames") {
            loop.Frames(std::atoi(a[0].c_str()));
        } else if (c.verb == "wait") {
            loop.Wait(std::strtod(a[0].c_str(), nullptr));
        } else if (c.verb == "tap") {
            pointer(PointerEvent::Type::Down, num(0), num(1));
            pointer(PointerEvent::Type::Up, num(0), num(1));
        } else if (c.verb == "down") {
            pointer(PointerEvent::Type::Down, num(0), num(1));
        } else if (c.verb == "move") {
            pointer(PointerEvent::Type::Move, num(0), num(1));
        } else if (c.verb == "up") {
            pointer(PointerEvent::Type::Up, num(0), num(1));
        } else if (c.verb == "drag") {
            int steps = a.size() == 5 ? std::atoi(a[4].c_str()) : 10;
            Vec2 from{num(0), num(1)}, to{num(2), num(3)};
            pointer(PointerEvent::Type::Down, from.x, from.y);
            for (int i = 1; i <= steps; ++i) {
                // Starts at 1/steps because Down already stands at the start. From x 0 to 100 in 4
                // steps the moves go to 25, 50, 75 and 100, so the last one reaches the end before
                // Up.
                float t = float(i) / steps;
                pointer(PointerEvent::Type::Move, Lerp(from.x, to.x, t), Lerp(from.y, to.y, t));
            }
            pointer(PointerEvent::Type::Up, to.x, to.y);
        } else if (c.verb == "press") {
            // Touchable compares rectangles and hit tests, which need the layout of the scene as
            // it is now.
            engine.Layout();
            Node* target = nullptr;
            const std::string problem =
                Touchable(engine, c.selector->Match(engine.GetScene().Root()), target);
            if (!problem.empty()) {
                std::printf("press failed (script line %d): %s %s\n", c.line, a[0].c_str(), problem.c_str());
                return kExpectFailed;
            }
            // The point is taken once, before Down. The frame that takes Down may move the node,
            // and Up must still land where the finger went down.
            Vec2 p = ShownRect(*target).Center();
            pointer(PointerEvent::Type::Down, p.x, p.y);
            pointer(PointerEvent::Type::Up, p.x, p.y);
        } else if (c.verb == "background" || c.verb == "foreground") {
            loop.SetPaused(c.verb == "background");
        } else if (c.verb == "clock") {
            // Skips the '+' that CheckArgs required.
            const double seconds = std::strtod(a[0].c_str() + 1, nullptr);
            // Checked before the loop is told of a change, so a refused step leaves both the clock
            // and the loop as they were.
            if (!Clock::CanAdvance(engine.GetClock().UtcNow(), seconds)) {
                std::printf("clock failed (script line %d): %s would take the clock past %s\n", c.line,
                            a[0].c_str(), Clock::FormatUtc(Clock::Latest()).c_str());
                return kScriptError;
            }
            loop.BeforeOutsideChange();
            engine.GetClock().Advance(std::chrono::duration<double>(seconds));
            loop.AfterOutsideChange();
        } else if (c.verb == "screenshot") {
            // What the screen shows: the kept picture, with what changed since the last frame drawn in.
            engine.Draw(!loop.DrawsFrames());
            if (!renderer.SaveScreenshot(a[0])) {
                std::printf("screenshot failed (script line %d): can't write %s\n", c.line, a[0].c_str());
                return kScriptError;
            }
        } else if (c.verb == "dump") {
            std::string why;
            if (!Files::WriteAtomic(a[0], DumpScene(engine) + "\n", &why)) {
                std::printf("dump failed (script line %d): can't write %s: %s\n", c.line, a[0].c_str(),
                            why.c_str());
                return kScriptError;
            }
        } else if (c.verb == "expect") {
            engine.Layout();
            // Matched anew for each command, since earlier commands may have added or removed
            // nodes.
            auto nodes = c.selector->Match(engine.GetScene().Root());
            // One active match is enough for "active", while "inactive" needs all of them to be
            // inactive. A selector that matches nothing therefore passes "inactive" and fails
            // "active".
            bool anyActive = false;
            for (Node* n : nodes) anyActive = anyActive || n->ActiveInHierarchy();
            if (a[1] == "active" && !anyActive) {
                std::printf("expect failed (script line %d): %s is not active%s\n", c.line, a[0].c_str(),
                            nodes.empty() ? " (no such node)" : "");
                return kExpectFailed;
            }
            if (a[1] == "inactive" && anyActive) {
                std::printf("expect failed (script line %d): %s is active\n", c.line, a[0].c_str());
                return kExpectFailed;
            }
            if (a[1] == "text") {
                bool found = false;
                std::string seen;
                // Any match may satisfy the pattern, and hidden nodes count as well. The first
                // non-empty text is kept for the message.
                for (Node* n : nodes) {
                    std::string t = ShownText(*n);
                    // The pattern may match anywhere in the text; a script needs ^ and $ to
                    // compare the whole.
                    found = found || RE2::PartialMatch(t, *c.regex);
                    if (seen.empty()) seen = t;
                }
                if (!found) {
                    std::printf("expect failed (script line %d): %s text \"%s\" does not match %s\n", c.line,
                                a[0].c_str(), seen.c_str(), a[2].c_str());
                    return kExpectFailed;
                }
            }
        } else if (c.verb == "expect-file" && a[1] == "contains") {
            std::optional<std::string> text = DataFolder::Read(a[0]);
            // A missing file fails as well, and the message tells the two cases apart.
            if (!text || !RE2::PartialMatch(*text, *c.regex)) {
                std::printf("expect failed (script line %d): file %s %s\n", c.line, a[0].c_str(),
                            text ? ("does not contain " + a[2]).c_str() : "is missing");
                return kExpectFailed;
            }
        } else if (c.verb == "expect-file") {
            bool exists = DataFolder::Exists(a[0]);
            if (exists != (a[1] == "exists")) {
                std::printf("expect failed (script line %d): file %s is %s\n", c.line, a[0].c_str(),
                            exists ? "there" : "missing");
                return kExpectFailed;
            }
        } else if (c.verb == "call") {
            std::string failure;
            loop.BeforeOutsideChange();
            const bool known = AutomationActions::Run(a[0], {a.begin() + 1, a.end()}, failure);
            // Comes before the result is examined, so every BeforeOutsideChange has its
            // counterpart even if the action is unknown or fails.
            loop.AfterOutsideChange();
            // An unknown action is a mistake in the script and gives kScriptError; an action that
            // ran and reported a failure gives kExpectFailed.
            if (!known) {
                std::printf("call failed (script line %d): no action %s\n", c.line, a[0].c_str());
                return kScriptError;
            }
            if (!failure.empty()) {
                std::printf("call failed (script line %d): %s: %s\n", c.line, a[0].c_str(), failure.c_str());
                return kExpectFailed;
            }
        } else if (c.verb == "quit") {
            return kOk;
        }
        // Pushes out what the command printed before the next one starts, so a program reading
        // through a pipe can follow along.
        std::fflush(stdout);
        // The game shut itself down: the run ends as a quit would.
        if (engine.QuitRequested()) return kOk;
    }
    return kOk;
}

}  // namespace platform
