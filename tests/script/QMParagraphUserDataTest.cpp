/*
 * Checks that the "Offset" attributes in a paragraph's attached XML stay in step with edits of its
 * text. An item built as a small node tree is copied into the user data, which is attached to the
 * run of the edited paragraph; editing the text then changes the copy. XNode holds the tree and
 * FakeXML is a cursor that implements the XML interface over it. Further tests cover visiting the
 * children and replacing the held copy.
 */
#include "QMParagraphUserData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QMRangeSpec.h"
#include "QMSPTxTextBase.h"
#include "QMScript.h"
#include "QMTxEngine.h"
#include "TxTestGraphics.h"

// Paragraph user data over a small in-memory XML tree, its offsets moved by
// real edits of a script's text object through the paragraph run that
// holds it.

namespace {

// Children are owned by their parent, while the parent pointer is a plain back link. Code that
// creates or copies a node must set that link, because moving to a sibling or upwards depends on
// it.
struct XNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<XNode>> children;
    XNode* parent = nullptr;

    // A null offset leaves the attribute out entirely. The returned pointer stays valid when more
    // children are added, since the vector holds pointers to separately allocated nodes.
    XNode* Add(std::string childName, const char* offset = nullptr) {
        auto child = std::make_unique<XNode>();
        child->name = std::move(childName);
        child->parent = this;
        if (offset) child->attributes.emplace_back("Offset", offset);
        children.push_back(std::move(child));
        return children.back().get();
    }
    std::unique_ptr<XNode> Copy(XNode* newParent) const {
        auto copy = std::make_unique<XNode>();
        copy->name = name;
        copy->attributes = attributes;
        copy->parent = newParent;
        // Each child is given the new node as its parent, so the copy has no links back into the
        // original tree.
        for (const auto& child : children) copy->children.push_back(child->Copy(copy.get()));
        return copy;
    }
};

// A cursor over a tree it shares with its copies.
class FakeXML : public QMXML {
public:
    // The cursor is taken from fRoot, not from the parameter, which has been moved from by then.
    // This relies on fRoot being declared before fNode.
    explicit FakeXML(std::shared_ptr<XNode> root) : fRoot(std::move(root)), fNode(fRoot.get()) {}

    std::string GetAttribute(std::string_view name) const override {
        const auto* a = Find(name);
        return a ? a->second : "";
    }
    int32_t GetAttributeInt(std::string_view name) const override {
        try {
            // A missing attribute, text that is no number and a value out of range all make stoi
            // throw, so each reads as 0.
            return std::stoi(GetAttribute(name));
        } catch (const std::exception&) {
            return 0;
        }
    }
    void SetAttributeInt(std::string_view name, int32_t value) override {
        if (auto* a = Find(name)) a->second = std::to_string(value);
        else fNode->attributes.emplace_back(std::string(name), std::to_string(value));
    }
    void RemoveAttribute(std::string_view name) override {
        std::erase_if(fNode->attributes, [&](const auto& a) { return a.first == name; });
    }
    bool GoToFirstChild() override { return Go(fNode->children.empty() ? nullptr : fNode->children[0].get()); }
    bool GoToNextSibling() override { return Go(Sibling(fNode)); }
    bool GoToParent() override { return Go(fNode->parent); }
    // Walks in document order: first child, otherwise the next sibling of the node or of its
    // nearest ancestor that has one. At the end it returns false and the cursor stays on the last
    // node, so callers must restore it themselves.
    bool GoToNext() override {
        if (GoToFirstChild()) return true;
        for (XNode* n = fNode; n; n = n->parent)
            if (XNode* s = Sibling(n)) return Go(s);
        return false;
    }
    QMXML::Node GetCursor() const override { return fNode; }
    void SetCursor(QMXML::Node node) override { fNode = const_cast<XNode*>(static_cast<const XNode*>(node)); }
    // Copies the tree from the cursor downwards, and that node becomes a root without a parent.
    // Unlike a plain copy of the cursor, the result shares nothing with the source.
    std::shared_ptr<QMXML> Clone() const override { return std::make_shared<FakeXML>(fNode->Copy(nullptr)); }

    XNode& Current() { return *fNode; }

private:
    static XNode* Sibling(XNode* n) {
        if (!n->parent) return nullptr;
        auto& list = n->parent->children;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == n; });
        return it + 1 == list.end() ? nullptr : (it + 1)->get();
    }
    // A failed move leaves the cursor where it was.
    bool Go(XNode* n) {
        if (!n) return false;
        fNode = n;
        return true;
    }
    // The pointer leads into the current node's attribute vector, so adding or removing an
    // attribute there can invalidate it.
    std::pair<std::string, std::string>* Find(std::string_view name) const {
        for (auto& a : fNode->attributes)
            if (a.first == name) return &a;
        return nullptr;
    }

    std::shared_ptr<XNode> fRoot;
    XNode* fNode;
};

// <UserParagraphData> with marks at the offsets (one inside a group) and a
// note without an offset.
std::shared_ptr<XNode> Item(const std::vector<const char*>& offsets) {
    auto root = std::make_shared<XNode>();
    root->name = "UserParagraphData";
    XNode* group = nullptr;
    for (size_t i = 0; i < offsets.size(); ++i) {
        // Only the second offset goes into the group. For "3", "7", "10" the root holds a mark at
        // 3, a group with the mark at 7, a mark at 10, and then the note.
        if (i == 1) group = root->Add("Group");
        (group && i == 1 ? group : root.get())->Add("Mark", offsets[i]);
    }
    root->Add("Note");
    return root;
}

// The "Offset" values in document order ("-" where it was removed).
std::vector<std::string> Offsets(QMParagraphUserData& data) {
    std::vector<std::string> values;
    QMXML& xml = data.GetXML();
    // GoToNext moves the data's own cursor, so it is saved here and put back after the walk.
    const QMXML::Node start = xml.GetCursor();
    while (xml.GoToNext()) {
        auto& node = static_cast<FakeXML&>(xml).Current();
        if (node.name == "Mark") values.push_back(xml.GetAttribute("Offset").empty() ? "-" : xml.GetAttribute("Offset"));
    }
    xml.SetCursor(start);
    return values;
}

struct Script {
    Script() {
        auto owned = std::make_unique<QMSPTxTextBase>(nullptr, nullptr);
        // Taken before the pointer is moved into the script, which owns the text base from then
        // on.
        base = owned.get();
        script = std::make_unique<QMScript>(std::move(owned));
    }
    QMTxText& Tx() { return base->GetTxText(); }

    // Declared ahead of the script so that platform and engine are set up before the text exists
    // and are torn down after it.
    TxTestPlatformScope platform;
    QMTxEngineScope engine;
    QMSPTxTextBase* base = nullptr;
    std::unique_ptr<QMScript> script;
};

// The second paragraph starts at 6 and is 20 characters long.
constexpr int32_t kParagraph = 6;
const std::string kText = "intro\rabcdefghijklmnopqrst\rend";

TEST(QMParagraphUserData, OffsetsFollowEditsOfTheParagraph) {
    struct Case {
        const char* what;
        void (*edit)(QMTxText&);
        std::vector<const char*> offsets;
        std::vector<std::string> after;
    };
    // Deleting 5 to 10 keeps 3, removes 7 and also 10 at the edge, and moves 12 to 7 and 20 to 15.
    // Inserting two characters at 5 moves 6 to 8 but leaves a mark exactly at 5. The last edit
    // shifts the whole paragraph, yet its offsets stay because they count from the paragraph's
    // start.
    const Case cases[] = {
        {"delete 5..10",
         [](QMTxText& t) { t.DeleteText(QMRangeSpec(kParagraph + 5, kParagraph + 10)); },
         {"3", "7", "10", "12", "20"},
         {"3", "-", "-", "7", "15"}},
        {"insert 2 at 5",
         [](QMTxText& t) { t.InsertText("xy", QMRangeSpec(kParagraph + 5, kParagraph + 5), QMKeepFormat::kNo,
                                        QMRedraw::kNo); },
         {"6", "5", "4"},
         {"8", "5", "4"}},
        {"delete up to the end leaves no offset past it",
         [](QMTxText& t) { t.DeleteText(QMRangeSpec(kParagraph + 2, kParagraph + 20)); },
         {"1", "2", "19", "20"},
         {"1", "-", "-", "-"}},
        {"an edit of another paragraph changes nothing",
         [](QMTxText& t) { t.DeleteText(QMRangeSpec(1, 3)); },
         {"3", "7"},
         {"3", "7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script s;
        s.Tx().InsertText(kText, QMRangeSpec(0, 0), QMKeepFormat::kNo, QMRedraw::kNo);
        QMSPParagraphDataMgr& runs = s.script->GetText().GetParagraphDataMgr();
        // Gives the paragraph a run of its own, which the lookup below needs to find in order to
        // attach the data.
        runs.SetRunData(QMSPParagraphRun(), kParagraph);
        FakeXML source(Item(c.offsets));
        auto data = std::make_shared<QMParagraphUserData>(source);
        // The run and the test share this object, so what the edit does to it can be read through
        // data.
        runs.FindRun(kParagraph)->GetAttached().push_back(data);
        c.edit(s.Tx());
        EXPECT_EQ(Offsets(*data), c.after);
        // The item was copied: the source keeps its offsets.
        EXPECT_EQ(source.Current().children[0]->attributes[0].second, c.offsets[0]);
    }
}

class ChildNames : public QMXMLElementVisitor {
public:
    void VisitElement(QMXML& element) override {
        names.push_back(static_cast<FakeXML&>(element).Current().name);
        element.GoToFirstChild();  // wandering below does not lose the walk
    }
    std::vector<std::string> names;
};

TEST(QMParagraphUserData, ChildrenAreVisitedInOrderAndACopyCanBeTaken) {
    FakeXML source(Item({"1", "2"}));
    QMParagraphUserData data(source);
    ChildNames visitor;
    data.VisitChildren(visitor);
    // The mark inside the group is not listed, as only direct children are visited. "Note" still
    // appears although the visitor left the cursor inside the group, where no sibling follows.
    EXPECT_EQ(visitor.names, (std::vector<std::string>{"Mark", "Group", "Note"}));
    // After the visit the cursor is back on the root.
    EXPECT_EQ(static_cast<FakeXML&>(data.GetXML()).Current().name, "UserParagraphData");

    FakeXML other(Item({"9"}));
    data.TakeCopy(other);
    EXPECT_EQ(Offsets(data), (std::vector<std::string>{"9"}));
    // Copying the data's own XML into itself is refused with an exception.
    EXPECT_THROW(data.TakeCopy(data.GetXML()), std::logic_error);
}

}  // namespace
