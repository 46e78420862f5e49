#pragma once
// Turns the JSON of one node, and everything below it, into a Node tree.
// Definitions ("define" and included files) are JSON objects that a node takes
// as its base with {"use": NAME}; the node's own fields replace theirs, and a
// field set to null removes the definition's.
#include <map>
#include <string>
#include <vector>

#include "synth/fields.hpp"
#include "synth/node.hpp"

namespace cupzoo::synth {

// What the surroundings of a node provide: inside a sequence's instrument a
// tone may leave out its pitch and length, inside a kit its length.
struct Scope {
    bool hasPitch = false;
    bool hasGate = false;
};

class NodeParser {
public:
    NodeParser(std::string file, std::map<std::string, Json> definitions);

    NodePtr parse(const Json& json, const std::string& pointer, Scope scope);

private:
    NodePtr parseUse(Fields& fields, const Json& json, Scope scope);
    void parseShaping(Fields& fields, Node& node);
    Tone parseTone(Fields& fields, Scope scope);
    Noise parseNoise(Fields& fields, Scope scope);
    Mix parseMix(Fields& fields, Scope scope);
    Seq parseSeq(Fields& fields);
    Scatter parseScatter(Fields& fields, Scope scope);
    std::optional<double> duration(Fields& fields, Scope scope, const std::string& what);

    std::string file_;
    std::map<std::string, Json> definitions_;
    std::vector<std::string> expanding_;  // definitions being used, to catch a cycle
};

}  // namespace cupzoo::synth
