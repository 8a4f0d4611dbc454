// Writing and reading back a tree of 100,000 small records through a
// memory stream: the baseline cost of the record format under every saved
// file, clipboard payload and network packet.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "QMIStream.h"
#include "QMMemObject.h"
#include "QMOStream.h"
#include "QMStreamObjectVector.h"

namespace {

// A small record: a number, a short name, a flag and its children.
class Node : public QMStreamObject {
public:
    void Read(QMIStream& in) override {
        in.ReadInt32(fID).ReadString(fName).ReadBool(fFlag);
        QMStreamObjectVector<Node> children(fChildren);
        in.ReadObject(children);
    }
    void Write(QMOStream& out) const override {
        out.WriteInt32(fID).WriteString(fName).WriteBool(fFlag);
        out.WriteObject(QMStreamObjectVector<Node>(fChildren));
    }

    int32_t fID = 0;
    std::string fName;
    bool fFlag = false;
    std::vector<Node> fChildren;
};

constexpr int32_t kNodes = 100000;
constexpr int32_t kBranching = 8;

// A node with `count` nodes in its tree, the rest shared among its children.
Node MakeTree(int32_t count, int32_t& nextID) {
    Node node;
    node.fID = nextID++;
    node.fName = "Scene " + std::to_string(node.fID);
    node.fFlag = node.fID % 2 == 0;
    int32_t rest = count - 1;
    const int32_t children = std::min(rest, kBranching);
    for (int32_t i = 0; i < children; ++i) {
        const int32_t share = rest / (children - i);
        node.fChildren.push_back(MakeTree(share, nextID));
        rest -= share;
    }
    return node;
}

const Node& Tree() {
    static const Node tree = [] {
        int32_t id = 0;
        return MakeTree(kNodes, id);
    }();
    return tree;
}

void BM_WriteTree(benchmark::State& state) {
    const Node& tree = Tree();
    int64_t bytes = 0;
    for (auto _ : state) {
        QMMemObject block(1048576, 1048576);
        QMOStream out(block);
        out.WriteObject(tree);
        bytes = block.GetLength();
        benchmark::DoNotOptimize(block.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteTree)->Unit(benchmark::kMillisecond);

void BM_ReadTree(benchmark::State& state) {
    QMMemObject block(1048576, 1048576);
    {
        QMOStream out(block);
        out.WriteObject(Tree());
    }
    for (auto _ : state) {
        QMIStream in(block);
        Node tree;
        in.ReadObject(tree);
        benchmark::DoNotOptimize(tree.fChildren.data());
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    state.SetBytesProcessed(state.iterations() * block.GetLength());
}
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond);

}  // namespace
