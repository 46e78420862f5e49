/*
 * Walks the placements among newly added symbols depth first, to report symbols that contain
 * themselves and to work out what each one costs. A symbol is finished after the symbols it
 * places, so their costs are ready to be summed into its own. Symbols the lookup finds outside the
 * added ones are not walked; their stored cost is taken as it is. The walk keeps its own stack
 * instead of recursing, so deep nesting in a file does not use up the call stack. Faults gather in
 * one list while the walk goes on, so one call can report several.
 */
#include "SymbolGraph.h"

#include <algorithm>
#include <map>

#include "LibraryLimits.h"

namespace cz {

namespace {

// Sums stop here: a file of a few kilobytes can describe more objects than a long long holds.
constexpr long long kCap = 1LL << 50;

// With both sides at most 2^50 the sum is at most 2^51, well inside a long long, before it is cut
// back.
long long add(long long a, long long b) { return std::min(a + b, kCap); }
// Compares before converting, because casting a double beyond the range of long long is undefined.
long long capped(double v) { return v >= double(kCap) ? kCap : (long long)v; }

class Walk {
public:
    Walk(const std::vector<SymbolDef*>& added, const SymbolLookup& find) : find_(find) {
        for (SymbolDef* def : added) nodes_[def] = {def, State::New};
    }

    void from(SymbolDef* root) {
        if (nodes_[root].state != State::New) return;
        enter(root);
        while (!stack_.empty()) {
            Frame& top = stack_.back();
            if (top.next == top.children.size()) {
                finish(*top.def);
                stack_.pop_back();
                continue;
            }
            // `next` moves on before enter() is called, whose push_back may move the frames and
            // leave `top` dangling. The loop takes the top afresh each round.
            auto it = nodes_.find(find_(top.children[top.next++]));
            if (it == nodes_.end() || it->second.state == State::Done) continue;  // missing, or already known
            if (it->second.state == State::Open)
                cycle(it->second.def);
            else
                enter(it->second.def);
        }
    }

    std::vector<std::string> faults;

private:
    // Open means on the stack with children still being walked, so meeting such a symbol again
    // closes a cycle. Done means its cost has been worked out.
    enum class State { New, Open, Done };
    struct Node {
        SymbolDef* def = nullptr;
        State state = State::New;
    };
    struct Frame {
        SymbolDef* def;
        std::vector<std::string> children;
        size_t next = 0;
    };

    void enter(SymbolDef* def) {
        nodes_[def].state = State::Open;
        Frame frame{def, {}};
        for (auto& layer : def->layers)
            for (auto& key : layer.keys)
                for (auto& item : key.items)
                    if (item.kind == ItemDef::Kind::Instance) frame.children.push_back(item.symbol);
        stack_.push_back(std::move(frame));
    }

    // An Open symbol is on the stack, so the search finds it. With A placing B and B placing A the
    // path reads `A -> B -> A`. The symbol is not entered a second time, which lets the walk end.
    void cycle(const SymbolDef* again) {
        auto start = std::find_if(stack_.begin(), stack_.end(), [&](const Frame& f) { return f.def == again; });
        std::string path;
        for (auto f = start; f != stack_.end(); ++f) path += f->def->name + " -> ";
        fault(*again, "contains itself: " + path + again->name);
    }

    // An instance holds, at any frame, the items of one keyframe of each layer,
    // and each of them at most what it can hold itself at once: the cost is the
    // largest such sum over the frames, found by a sweep over the keyframes.
    void finish(SymbolDef& def) {
        nodes_[&def].state = State::Done;
        struct Change {
            int frame;
            size_t layer;
            long long objects, segments;
        };
        std::vector<Change> changes;
        SymbolDef::Cost cost;
        // Over a bound already in a child: the fault is the child's.
        bool deepChild = false, largeChild = false, busyChild = false;
        for (size_t li = 0; li < def.layers.size(); ++li)
            for (auto& key : def.layers[li].keys) {
                Change change{key.frame, li, 0, 0};
                for (auto& item : key.items) {
                    if (item.kind != ItemDef::Kind::Instance) {
                        change.objects = add(change.objects, 1);
                        change.segments = add(change.segments, item.segments);
                        continue;
                    }
                    const SymbolDef* child = find_(item.symbol);
                    // A name the lookup does not know adds nothing to the cost and gives no fault
                    // here.
                    if (!child) continue;
                    change.objects = add(change.objects, child->cost.objects);
                    change.segments = add(change.segments, child->cost.segments);
                    // Depth is the deepest over all keyframes, unlike the sums, which are compared
                    // frame by frame.
                    cost.depth = std::max(cost.depth, child->cost.depth + 1);
                    deepChild = deepChild || child->cost.depth > limits::kMaxSymbolDepth;
                    largeChild = largeChild || child->cost.objects > limits::kMaxObjects;
                    busyChild = busyChild || child->cost.segments > limits::kMaxSegments;
                }
                changes.push_back(change);
            }
        // Stable, so two keys of one layer on the same frame keep their list order and the later
        // one stands.
        std::stable_sort(changes.begin(), changes.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
        std::vector<std::pair<long long, long long>> shown(def.layers.size());  // each layer's current key
        // Doubles: the sum over many capped layers would overflow a long long.
        double objects = 0, segments = 0;
        for (size_t i = 0; i < changes.size(); ++i) {
            auto& [o, g] = shown[changes[i].layer];
            // The new key replaces the layer's previous one, so only the difference is added. A
            // layer counts as zero until its first key.
            objects += double(changes[i].objects - o);
            segments += double(changes[i].segments - g);
            o = changes[i].objects;
            g = changes[i].segments;
            // The sum is read once all changes of a frame are in. If one layer goes from 2 to 5
            // objects and another from 5 to 0 on the same frame, the real sums are 7 and 5;
            // reading in between would give 10.
            if (i + 1 < changes.size() && changes[i + 1].frame == changes[i].frame) continue;
            // The added 1 is the instance itself, which draws no segments of its own.
            cost.objects = std::max(cost.objects, capped(objects + 1));
            cost.segments = std::max(cost.segments, capped(segments));
        }
        def.cost = cost;
        // A symbol stays silent when a child is already over the same bound: with a limit of 32,
        // the symbol at depth 33 is reported and the one placing it, at 34, is not.
        if (cost.depth > limits::kMaxSymbolDepth && !deepChild)
            fault(def, "nests symbols " + std::to_string(cost.depth) + " deep; the limit is " +
                           std::to_string(limits::kMaxSymbolDepth));
        if (cost.objects > limits::kMaxObjects && !largeChild)
            fault(def, "holds " + count(cost.objects) + " objects at once; the limit is " +
                           std::to_string(limits::kMaxObjects));
        if (cost.segments > limits::kMaxSegments && !busyChild)
            fault(def, "draws " + count(cost.segments) + " path segments at once; the limit is " +
                           std::to_string(limits::kMaxSegments));
    }

    // A capped number is only a lower bound, so the message words it that way.
    static std::string count(long long n) {
        return n >= kCap ? "more than " + std::to_string(kCap) : std::to_string(n);
    }

    void fault(const SymbolDef& def, const std::string& what) {
        faults.push_back(def.file + ": symbol '" + def.name + "': " + what);
    }

    const SymbolLookup& find_;
    std::map<const SymbolDef*, Node> nodes_;  // the symbols of `added`
    std::vector<Frame> stack_;
};

}  // namespace

// Writes `cost` into each added symbol as well as returning the faults. The order of `added` does
// not matter for the costs of symbols free of cycles: one already reached from an earlier root is
// skipped.
std::vector<std::string> checkSymbolGraph(const std::vector<SymbolDef*>& added, const SymbolLookup& find) {
    Walk walk(added, find);
    for (SymbolDef* def : added) walk.from(def);
    return std::move(walk.faults);
}

}  // namespace cz
