#include "SvgPath.h"

#include <cctype>
#include <cstdlib>

namespace cz {

namespace {

struct Reader {
    const std::string& s;
    size_t i = 0;

    void skip() {
        while (i < s.size() && (std::isspace((unsigned char)s[i]) || s[i] == ',')) ++i;
    }
    bool atNumber() {
        skip();
        if (i >= s.size()) return false;
        char c = s[i];
        return std::isdigit((unsigned char)c) || c == '-' || c == '+' || c == '.';
    }
    bool number(double& v) {
        if (!atNumber()) return false;
        const char* start = s.c_str() + i;
        char* end = nullptr;
        v = std::strtod(start, &end);
        if (end == start) return false;
        i += size_t(end - start);
        return true;
    }
};

}  // namespace

bool parseSvgPath(const std::string& d, std::vector<PathCommand>& out, std::string& error) {
    Reader r{d};
    Point pen, start, lastCtrl;
    char prev = 0;
    char cmd = 0;
    auto fail = [&](const std::string& what) {
        error = what + " at character " + std::to_string(r.i);
        return false;
    };
    for (;;) {
        r.skip();
        if (r.i >= d.size()) break;
        char c = d[r.i];
        if (std::isalpha((unsigned char)c)) {
            cmd = c;
            ++r.i;
        } else if (!cmd) {
            return fail("expected a command letter");
        }
        bool rel = std::islower((unsigned char)cmd);
        char up = char(std::toupper((unsigned char)cmd));
        auto pt = [&](Point& p) {
            double x, y;
            if (!r.number(x) || !r.number(y)) return false;
            p = rel ? Point{pen.x + x, pen.y + y} : Point{x, y};
            return true;
        };
        Point a, b, e;
        double v;
        switch (up) {
            case 'M':
                if (!pt(e)) return fail("expected x y after M");
                out.push_back({PathCommand::Op::Move, {e}});
                pen = start = e;
                cmd = rel ? 'l' : 'L';  // further pairs are lines
                break;
            case 'L':
                if (!pt(e)) return fail("expected x y after L");
                out.push_back({PathCommand::Op::Line, {e}});
                pen = e;
                break;
            case 'H':
                if (!r.number(v)) return fail("expected x after H");
                pen = {rel ? pen.x + v : v, pen.y};
                out.push_back({PathCommand::Op::Line, {pen}});
                break;
            case 'V':
                if (!r.number(v)) return fail("expected y after V");
                pen = {pen.x, rel ? pen.y + v : v};
                out.push_back({PathCommand::Op::Line, {pen}});
                break;
            case 'C':
                if (!pt(a) || !pt(b) || !pt(e)) return fail("expected three points after C");
                out.push_back({PathCommand::Op::Cubic, {a, b, e}});
                lastCtrl = b;
                pen = e;
                break;
            case 'S':
                a = (prev == 'C' || prev == 'S') ? Point{2 * pen.x - lastCtrl.x, 2 * pen.y - lastCtrl.y} : pen;
                if (!pt(b) || !pt(e)) return fail("expected two points after S");
                out.push_back({PathCommand::Op::Cubic, {a, b, e}});
                lastCtrl = b;
                pen = e;
                break;
            case 'Q':
                if (!pt(a) || !pt(e)) return fail("expected two points after Q");
                out.push_back({PathCommand::Op::Quad, {a, e}});
                lastCtrl = a;
                pen = e;
                break;
            case 'T':
                a = (prev == 'Q' || prev == 'T') ? Point{2 * pen.x - lastCtrl.x, 2 * pen.y - lastCtrl.y} : pen;
                if (!pt(e)) return fail("expected a point after T");
                out.push_back({PathCommand::Op::Quad, {a, e}});
                lastCtrl = a;
                pen = e;
                break;
            case 'Z':
                out.push_back({PathCommand::Op::Close, {}});
                pen = start;
                break;
            default:
                return fail(std::string("unsupported command '") + cmd + "'");
        }
        prev = up;
        // Z takes no numbers: the next thing must be a command.
        if (up == 'Z') cmd = 0;
    }
    if (!out.empty() && out.front().op != PathCommand::Op::Move) {
        error = "path data must start with M";
        return false;
    }
    return true;
}

}  // namespace cz
