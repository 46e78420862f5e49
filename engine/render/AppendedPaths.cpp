/*
 * Copies the commands from index `from` on into paths that can be drawn alone, cutting at most one
 * path and copying later ones whole. False means the cut part cannot stand alone; `out` is then
 * unchanged.
 */
#include "AppendedPaths.h"

namespace cz {

namespace {
Point endPoint(const PathCommand& c) {
    switch (c.op) {
        case PathCommand::Op::Quad:
            return c.p[1];
        case PathCommand::Op::Cubic:
            return c.p[2];
        default:
            return c.p[0];
    }
}
}  // namespace

bool appendedPaths(const Graphics& g, size_t from, std::vector<VectorPath>& out) {
    const auto& paths = g.paths();
    if (from >= g.commandCount()) return true;
    // Back from the end to the path that holds command `from`: a brush's
    // growth is in its last paths, however many strokes came before.
    size_t first = paths.size(), seen = g.commandCount();
    while (first > 0 && seen > from) seen -= paths[--first].commands.size();
    for (size_t k = first; k < paths.size(); ++k) {
        const VectorPath& p = paths[k];
        size_t n = p.commands.size();
        // With paths of 3 and 4 commands and `from` 5, the walk back stops at `seen` 3, so the
        // second path starts at its command 2.
        size_t start = from > seen ? from - seen : 0;
        seen += n;
        if (start >= n) continue;
        VectorPath part;
        part.fill = start > 0 ? Paint{} : p.fill;
        part.stroke = p.stroke;
        part.evenOdd = p.evenOdd;
        if (start > 0) {
            // A fill depends on the whole outline, so part of a filled path would cover another
            // area.
            if (!p.fill.isNone()) return false;
            part.commands.push_back({PathCommand::Op::Move, {endPoint(p.commands[start - 1])}});
        }
        for (size_t i = start; i < n; ++i) {
            // Close would return to the Move added above, not to the start of the original
            // outline.
            if (start > 0 && p.commands[i].op == PathCommand::Op::Close) return false;
            part.commands.push_back(p.commands[i]);
        }
        out.push_back(std::move(part));
    }
    return true;
}

}  // namespace cz
