#include "NodeMemo.h"

#include "Painting.h"

namespace cz {

NodeMemo::NodeMemo() = default;
NodeMemo::~NodeMemo() = default;

}  // namespace cz
