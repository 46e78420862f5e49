/*
 * Compares one craft set symbol with the structure the workshop needs and returns each departure
 * as a text, without building any clip. The check resolves the cut box and the assembly box by
 * name, then goes down through cut parts, guides, assembly pieces and cup parts. The two halves
 * are tied together by numbers: the cut pieces' indexes are gathered in one set, which the
 * assembly pieces are then looked up in. Faults don't stop the run; a clip that can't be resolved
 * is reported and only the checks that depend on it are skipped.
 */
#include "CraftSetChecks.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace cz {

namespace {

using Items = std::vector<const ItemDef*>;

// Keeps references to the library and the maker, so both must outlive the checker. The findings
// are moved out at the end of the run, so an object serves for one run.
class CraftSetCheck {
public:
    CraftSetCheck(const SymbolLibrary& library, const SymbolDef& maker) : library_(library), maker_(maker) {}

    // The assembly pieces are listed first because their count bounds the indexes that the cut
    // parts may use. The cut parts must then be checked before the assembly pieces, since they
    // fill `released`. `boxa` has to stay in scope to the end, as `pieces` points into its items.
    std::vector<std::string> run(const std::vector<std::string>& partKeys) {
        auto clipNamed = [&](const SymbolDef* parent, const std::string& name, const std::string& path) {
            // A null parent gives null without a finding, so a missing macbox is reported once and
            // not again for boxa and boxb.
            const ItemDef* item = parent ? child(*parent, name, path) : nullptr;
            return item ? clip(*item, join(path, name)) : nullptr;
        };
        auto cutbox = clipNamed(&maker_, "cutbox", "");
        auto macbox = clipNamed(&maker_, "macbox", "");
        auto boxa = clipNamed(macbox.get(), "boxa", "macbox");
        auto boxb = clipNamed(macbox.get(), "boxb", "macbox");
        Items pieces = boxa ? children(*boxa) : Items{};
        std::set<int> released;
        if (cutbox) cutParts(*cutbox, int(pieces.size()), released);
        if (boxa) assemblyPieces(pieces, released);
        if (boxb) cup(*boxb, pieces, partKeys);
        return std::move(findings_);
    }

private:
    void fail(const std::string& path, const std::string& what) {
        findings_.push_back(maker_.file + ": symbol '" + maker_.name + "': " + path + ": " + what);
    }
    static std::string join(const std::string& path, const std::string& name) {
        return path.empty() ? name : path + "." + name;
    }

    // Null both for an item that is no instance and for an instance whose symbol isn't found;
    // callers treat the two alike.
    std::shared_ptr<const SymbolDef> symbolOf(const ItemDef& item) const {
        return item.kind == ItemDef::Kind::Instance ? library_.find(item.symbol) : nullptr;
    }
    // The last listed key at or before `frame` wins in each layer, which relies on keys in
    // ascending frame order. With keys at 1 and 5, frame 2 shows the key at 1; a layer whose first
    // key is later adds nothing. The pointers lead into `def`, so the caller must keep it alive.
    static Items children(const SymbolDef& def, int frame = 1) {
        Items out;
        for (auto& layer : def.layers) {
            const KeyframeDef* shown = nullptr;
            for (auto& key : layer.keys)
                if (key.frame <= frame) shown = &key;
            if (shown)
                for (auto& item : shown->items) out.push_back(&item);
        }
        return out;
    }
    // The first match wins, so a duplicate name hides the later items.
    static const ItemDef* named(const Items& items, const std::string& name) {
        for (auto* item : items)
            if (item->name == name) return item;
        return nullptr;
    }
    // The child of that name on frame 1, or a finding at `path`.
    const ItemDef* child(const SymbolDef& def, const std::string& name, const std::string& path) {
        const ItemDef* found = named(children(def), name);
        if (!found) fail(path.empty() ? name : path, path.empty() ? "missing" : "no child '" + name + "'");
        return found;
    }
    // The symbol of a clip that the structure needs, or a finding at `path`.
    std::shared_ptr<const SymbolDef> clip(const ItemDef& item, const std::string& path) {
        auto def = symbolOf(item);
        if (!def) fail(path, "is not a clip");
        return def;
    }

    // The number of children sets which names are expected: three children must include c1, c2 and
    // c3. A misnamed or doubled child therefore shows up as a missing number, and is still checked
    // itself under the name it has.
    void cutParts(const SymbolDef& cutbox, int boxaCount, std::set<int>& released) {
        Items parts = children(cutbox);
        for (size_t i = 0; i < parts.size(); ++i) {
            std::string want = "c" + std::to_string(i + 1);
            if (!named(parts, want))
                fail("cutbox", "no cut part '" + want + "' among its " + std::to_string(parts.size()) + " children");
        }
        for (auto* part : parts) {
            std::string path = join("cutbox", part->name.empty() ? "(unnamed)" : part->name);
            if (auto def = clip(*part, path)) cutPart(*def, path, boxaCount, released);
        }
    }

    void cutPart(const SymbolDef& part, const std::string& path, int boxaCount, std::set<int>& released) {
        child(part, "bg", path);
        auto box = [&](const char* name) {
            const ItemDef* item = child(part, name, path);
            return item ? clip(*item, join(path, name)) : nullptr;
        };
        auto donebox = box("donebox"), posbox = box("posbox"), donebox2 = box("donebox2");
        // The pieces of donebox set how many markers, bands and guides are needed, so nothing
        // below can be judged without it. A missing posbox or donebox2 has been reported by `box`
        // and only skips its own comparison.
        if (!donebox) return;
        Items pieces = children(*donebox);
        size_t lines = pieces.size();
        if (lines == 0) fail(join(path, "donebox"), "no pieces");
        Items own = children(part);
        for (size_t n = 1; n <= lines; ++n) {
            std::string d = "d" + std::to_string(n), line = std::to_string(n);
            if (!named(pieces, d)) fail(join(path, "donebox"), "no piece '" + d + "'");
            if (posbox && !named(children(*posbox), d)) fail(join(path, "posbox"), "no marker '" + d + "'");
            if (!named(own, "q" + line)) fail(path, "no cut band 'q" + line + "'");
            if (const ItemDef* guide = named(own, "x" + line))
                this->guide(*guide, join(path, "x" + line));
            else
                fail(path, "no guide 'x" + line + "'");
        }
        if (donebox2 && children(*donebox2).size() != lines)
            fail(join(path, "donebox2"), "needs one marker a piece: has " + std::to_string(children(*donebox2).size()) +
                                             " for " + std::to_string(lines) + " pieces");
        // An index counts the children of boxa from 0. With 5 children, 0 to 4 are recorded as
        // released, -1 is accepted but releases nothing, and -2 or 5 is a finding.
        for (auto* piece : pieces) {
            std::string at = join(join(path, "donebox"), piece->name);
            std::optional<int> index = indexOf(*piece);
            if (!index)
                fail(at, "no whole-number 'index'");
            else if (*index < -1 || *index >= boxaCount)
                fail(at, "index " + std::to_string(*index) + " names no child of boxa (it has " +
                             std::to_string(boxaCount) + ")");
            else if (*index >= 0)
                released.insert(*index);
        }
    }

    // Only a value held as a double with no fraction counts: 2.0 gives 2, while 2.5, a text or a
    // missing property gives nothing.
    static std::optional<int> indexOf(const ItemDef& piece) {
        for (auto& [key, value] : piece.props) {
            if (key != "index") continue;
            auto* n = std::get_if<double>(&value);
            if (n && std::floor(*n) == *n) return int(*n);
        }
        return std::nullopt;
    }

    // The scissors are projected from the guide's origin onto the segment
    // between two pots; on the line through them the projection has no answer.
    void guide(const ItemDef& guide, const std::string& path) {
        auto def = clip(guide, path);
        if (!def) return;
        Items kids = children(*def);
        // Child 0 is the drawn line, so the pots number one less than the children. The test for
        // an empty list keeps the unsigned subtraction from wrapping round.
        if (kids.size() < 3) {
            fail(path, "has " + std::to_string(kids.empty() ? 0 : kids.size() - 1) +
                           " pots; a guide needs its line and at least 2 pots");
            return;
        }
        // Pairs start at child 1 to leave out the drawn line: four children give the pairs 1-2 and
        // 2-3.
        for (size_t i = 1; i + 1 < kids.size(); ++i) {
            const ItemDef &a = *kids[i], &b = *kids[i + 1];
            double ex = b.x - a.x, ey = b.y - a.y, len = std::hypot(ex, ey);
            std::string pots = "pots " + std::to_string(i) + " and " + std::to_string(i + 1);
            // The length is tested first because the next test divides by it. That one takes the
            // cross product over the length, which is the origin's distance from the line, and
            // wants at least 1. Pots at (10, 0) and (10, 20) give 200 / 20 = 10 and pass; pots at
            // (-5, 0) and (5, 0) give 0 and fail.
            if (len < 1e-6)
                fail(path, pots + " are at one place");
            else if (std::fabs(a.x * ey - a.y * ex) / len < 1)
                fail(path, "the guide's origin lies on the line through " + pots);
        }
    }

    // A piece's position in `pieces` is the number that a cut piece's index refers to, so
    // reordering the layers or items of boxa changes which piece is released.
    void assemblyPieces(const Items& pieces, const std::set<int>& released) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            std::string at = join("macbox.boxa", pieces[i]->name.empty() ? "#" + std::to_string(i) : pieces[i]->name);
            if (pieces[i]->name.size() != 2) fail(at, "needs a two-character name, the second its group");
            if (!released.count(int(i)))
                fail(at, "child " + std::to_string(i) + " is released by no cut piece's index");
        }
    }

    // Accepts "hst", "h1" and "h1a", but not "h" or "h1c". The length is tested before the third
    // character is read.
    static bool isPartKey(const std::string& name) {
        if (name == "hst") return true;
        return (name.size() == 2 || (name.size() == 3 && std::string("abmn").find(name[2]) != std::string::npos)) &&
               name[0] == 'h';
    }

    void cup(const SymbolDef& boxb, const Items& pieces, const std::vector<std::string>& partKeys) {
        std::map<char, int> slotsOfGroup, piecesOfGroup;
        // Pieces whose name isn't two characters long have no group to count and were already
        // reported with the assembly pieces.
        for (auto* piece : pieces)
            if (piece->name.size() == 2) ++piecesOfGroup[piece->name[1]];
        Items parts = children(boxb);
        for (auto* part : parts) {
            std::string at = join("macbox.boxb", part->name.empty() ? "(unnamed)" : part->name);
            auto def = symbolOf(*part);
            if (!def) {
                fail(at, "is not a clip, as every child of boxb must be");
                continue;
            }
            bool key = !part->name.empty() && part->name[0] == 'h';
            if (key && !isPartKey(part->name))
                fail(at, "not a part key (h, a group character, a side letter a, b, m or n)");
            // More than one frame makes a part a slot. Its painted content is then read from frame
            // 2, that of any other part from frame 1.
            bool slot = def->frames > 1;
            if (slot && !key) fail(at, "a slot's name is its part key");
            // "hst" has no group character, so it must stay out of the count, or it would be taken
            // for a slot of group 's'.
            if (slot && key && part->name != "hst") ++slotsOfGroup[part->name[1]];
            Items glued = children(*def, slot ? 2 : 1);
            if (glued.size() > 1 && !named(glued, "maskMc"))
                fail(at, std::string(slot ? "glued part (frame 2)" : "part") + " would be painted but has no 'maskMc'");
        }
        // Looking up a group without slots yields 0, so it is reported here. With two pieces of
        // group 1, one of group 2 and the slots h1a and h1b, only group 2 is a finding: 1 piece
        // but 0 slots. The second loop catches the opposite case, a group that has slots but no
        // piece.
        for (auto& [group, count] : piecesOfGroup)
            if (slotsOfGroup[group] != count)
                fail("macbox", "group '" + std::string(1, group) + "': " + std::to_string(count) + " pieces but " +
                                   std::to_string(slotsOfGroup[group]) + " slots");
        for (auto& [group, count] : slotsOfGroup)
            if (!piecesOfGroup.count(group))
                fail("macbox",
                     "group '" + std::string(1, group) + "': " + std::to_string(count) + " slots but no piece");
        // These keys come from the caller, so a part can fit the structure above and still fail
        // here. A single child is acceptable for other parts, but not for one of these.
        for (auto& key : partKeys) {
            const ItemDef* part = named(parts, key);
            auto def = part ? symbolOf(*part) : nullptr;
            if (!def) {
                fail("macbox.boxb", "no part '" + key + "'");
                continue;
            }
            if (children(*def, def->frames > 1 ? 2 : 1).size() < 2)
                fail(join("macbox.boxb", key),
                     "a part that the play scenes take is painted, so it needs more than one child");
        }
    }

    const SymbolLibrary& library_;
    const SymbolDef& maker_;
    std::vector<std::string> findings_;
};

}  // namespace

std::vector<std::string> checkCraftSet(const SymbolLibrary& library, const SymbolDef& maker,
                                       const std::vector<std::string>& partKeys) {
    return CraftSetCheck(library, maker).run(partKeys);
}

}  // namespace cz
