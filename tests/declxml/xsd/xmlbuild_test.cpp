// The builder over a hand-made model, the host's answers given by tables:
// passes of repeated elements, choices, optional sequences, attributes.
#include "declxml/xsd/xsdmodel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orv;
using namespace orv::pascal;

namespace {

// Builds small schema trees in memory and checks the XML that ReturnXML writes from them, with no
// schema text read. A test hangs elements and sequence or choice packages under the root D,
// registers condition and value scripts under dotted paths, and may replace the cond and value
// tables that play the host. During build() the component calls back into these tables with the
// script text and the occurrence number, and the answers decide which elements appear and what
// they hold. The hooks capture this, so a Model has to stay at the address where it was
// constructed.
struct Model {
    TORVXSDXML x;
    TXSDClass* root;
    std::function<bool(const QString& script, int nr)> cond = [](const QString&, int) { return true; };
    // Unless a test replaces it, a value script answers with its own text: registering "b" for D.B
    // puts b into element B.
    std::function<Variant(const QString& script, int nr)> value = [](const QString& s, int) { return Variant(s); };
    QStringList seen;

    Model() {
        root = el(QStringLiteral("D"), txsd1type);
        x.FDocumentElement = root;
        root->IsDocumentElement = true;
        x.FOnGetCondition = [this](TXSDClass* c, const QString& s, int nr, bool& use) {
            seen << QStringLiteral("c:%1:%2").arg(c->NodeName()).arg(nr);
            use = cond(s, nr);
        };
        x.FOnGetValue = [this](TXSDClass*, const QString& s, uint16_t, int nr, bool& use, Variant& v) {
            v = value(s, nr);
            // A null answer means the host has no value, which is told by clearing use; otherwise
            // use keeps whatever the component passed in.
            if (v.isNull())
                use = false;
        };
    }
    TXSDClass* el(const QString& title, TXSDType t) {
        TXSDClass* c = x.NewClass();
        c->FName = QStringLiteral("element");
        c->FTitle = title;
        c->FBaseType = t;
        return c;
    }
    // Any name but "choice" makes a sequence. The package is linked to its parent at once, while
    // an element from el() still needs add().
    TXSDClass* pkg(const QString& name, TXSDClass* parent) {
        TXSDClass* c = x.NewClass();
        c->FName = name;
        (name == u"choice" ? c->FIsChoicePackage : c->FIsSequencePackage) = true;
        add(parent, c);
        return c;
    }
    static void add(TXSDClass* p, TXSDClass* c) {
        c->FParentElement = p;
        p->AddChild(c);
    }
    // The XML is expected as a first line, then the whole document element on the second. Section
    // 1 to 1 drops the first line, so the expected strings begin at D.
    QString build() {
        x.FActive = true;
        const QString xml = x.ReturnXML();
        return xml.section(QStringLiteral("\r\n"), 1, 1);
    }
};

TEST(XmlBuild, RepeatedElementWhileConditionHolds) {
    Model m;
    TXSDClass* r = m.el(QStringLiteral("R"), txsdString);
    r->FMinOccurs = 0;
    r->FMaxOccurs = 100;
    Model::add(m.root, r);
    m.x.AddScript(true, QStringLiteral("D.R"), QStringLiteral("cond"));
    m.x.AddScript(false, QStringLiteral("D.R"), QStringLiteral("v"));
    // Passes 0, 1 and 2 hold and 3 does not, so three elements come out although 100 are allowed.
    m.cond = [](const QString&, int nr) { return nr < 3; };
    m.value = [](const QString&, int nr) { return Variant(QString::number(nr)); };
    EXPECT_EQ(m.build(), QStringLiteral("<D><R>0</R><R>1</R><R>2</R></D>"));
}

TEST(XmlBuild, SetMaxCountCarriesPastAFalsePass) {
    Model m;
    TXSDClass* r = m.el(QStringLiteral("R"), txsdString);
    r->FMinOccurs = 0;
    r->FMaxOccurs = 100;
    Model::add(m.root, r);
    m.x.AddScript(true, QStringLiteral("D.R"), QStringLiteral("cond"));
    m.x.AddScript(false, QStringLiteral("D.R"), QStringLiteral("v"));
    // The limit is raised from inside the condition of pass 0, while the run is under way. Pass 3
    // answers false and leaves a gap, yet 4 and 5 are still written because they lie below 6.
    m.cond = [r](const QString&, int nr) {
        if (nr == 0)
            r->SetMaxCount(6);
        return nr != 3;
    };
    m.value = [](const QString&, int nr) { return Variant(QString::number(nr)); };
    EXPECT_EQ(m.build(), QStringLiteral("<D><R>0</R><R>1</R><R>2</R><R>4</R><R>5</R></D>"));
}

TEST(XmlBuild, ChildrenOfAnOccurrenceSeeItsNumber) {
    Model m;
    TXSDClass* r = m.el(QStringLiteral("R"), txsd1type);
    r->FMinOccurs = 0;
    r->FMaxOccurs = 100;
    Model::add(m.root, r);
    TXSDClass* seq = m.pkg(QStringLiteral("sequence"), r);
    Model::add(seq, m.el(QStringLiteral("A"), txsdString));
    m.x.AddScript(true, QStringLiteral("D.R"), QStringLiteral("cond"));
    // A has no condition of its own; its value script receives the number of the R around it, so
    // the second R holds 1.
    m.x.AddScript(false, QStringLiteral("D.R.A"), QStringLiteral("v"));
    m.cond = [](const QString&, int nr) { return nr < 3; };
    m.value = [](const QString&, int nr) { return Variant(QString::number(nr)); };
    EXPECT_EQ(m.build(), QStringLiteral("<D><R><A>0</A></R><R><A>1</A></R><R><A>2</A></R></D>"));
}

TEST(XmlBuild, FirstTrueAlternativeOfAChoiceWins) {
    Model m;
    TXSDClass* ch = m.pkg(QStringLiteral("choice"), m.root);
    Model::add(ch, m.el(QStringLiteral("A"), txsdString));
    Model::add(ch, m.el(QStringLiteral("B"), txsdString));
    Model::add(ch, m.el(QStringLiteral("C"), txsdString));
    m.x.AddScript(true, QStringLiteral("D.choice.A"), QStringLiteral("no"));
    m.x.AddScript(true, QStringLiteral("D.choice.B"), QStringLiteral("yes"));
    m.x.AddScript(true, QStringLiteral("D.choice.C"), QStringLiteral("yes"));
    // Condition keys name the choice package on the way, D.choice.B, but the value key leaves it
    // out, D.B. B and C both answer yes and the earlier one is written.
    m.x.AddScript(false, QStringLiteral("D.B"), QStringLiteral("b"));
    m.cond = [](const QString& s, int) { return s == u"yes"; };
    EXPECT_EQ(m.build(), QStringLiteral("<D><B>b</B></D>"));
}

TEST(XmlBuild, OptionalSequenceKeyNamesItsFirstElement) {
    Model m;
    TXSDClass* seq = m.pkg(QStringLiteral("sequence"), m.root);
    seq->FMinOccurs = 0;
    Model::add(seq, m.el(QStringLiteral("P_37"), txsdString));
    Model::add(seq, m.el(QStringLiteral("P_38"), txsdString));
    // The sequence has no title to be found by, so its condition is keyed by the package and its
    // first element. The answer covers the whole sequence: P_38 disappears as well, and the
    // condition is asked on the package with number 0.
    m.x.AddScript(true, QStringLiteral("D.sequence.P_37"), QStringLiteral("no"));
    m.cond = [](const QString& s, int) { return s != u"no"; };
    EXPECT_EQ(m.build(), QStringLiteral("<D/>"));
    EXPECT_TRUE(m.seen.contains(QStringLiteral("c:sequence:0")));
}

TEST(XmlBuild, RequiredElementWrittenEmptyWhenNotUsed) {
    Model m;
    Model::add(m.root, m.el(QStringLiteral("A"), txsdString));
    m.x.AddScript(false, QStringLiteral("D.A"), QStringLiteral("v"));
    // A is not optional here, so a null value still leaves an empty element instead of leaving it
    // out.
    m.value = [](const QString&, int) { return Variant::null(); };
    EXPECT_EQ(m.build(), QStringLiteral("<D><A/></D>"));
}

TEST(XmlBuild, UnusedAttributeStopsTheChildren) {
    Model m;
    TXSDClass* a = m.el(QStringLiteral("A"), txsd1type);
    Model::add(m.root, a);
    TXSDAttribute* at = m.x.make<TXSDAttribute>();
    at->FName = QStringLiteral("k");
    at->FType = txsdString;
    a->AddAtribute(at);
    TXSDClass* seq = m.pkg(QStringLiteral("sequence"), a);
    Model::add(seq, m.el(QStringLiteral("B"), txsdString));
    m.x.AddScript(false, QStringLiteral("D.A.k"), QStringLiteral("null"));
    m.x.AddScript(false, QStringLiteral("D.A.B"), QStringLiteral("b"));
    // Only k answers null. B has a value of its own but is not written, and A remains as an empty
    // element.
    m.value = [](const QString& s, int) { return s == u"null" ? Variant::null() : Variant(s); };
    EXPECT_EQ(m.build(), QStringLiteral("<D><A/></D>"));
}

TEST(XmlBuild, CheckedTextIsEscapedTwice) {
    Model m;
    Model::add(m.root, m.el(QStringLiteral("A"), txsdString));
    m.x.AddScript(false, QStringLiteral("D.A"), QStringLiteral("A & B"));
    // The first escaping turns the ampersand into &amp; and the second turns the ampersand of that
    // into &#38;, giving &#38;amp;. Decoding once must therefore leave valid XML text, not a bare
    // ampersand.
    EXPECT_EQ(m.build(), QStringLiteral("<D><A>A &#38;amp; B</A></D>"));
    EXPECT_EQ(DecodeReferencesOnce(m.build()), QStringLiteral("<D><A>A &amp; B</A></D>"));
}

} // namespace

// The declaration shown before signing: one tag a line, siblings at the
// same depth whether they hold text or children, an element's text on its
// own line.
TEST(XmlBuild, IndentXmlTextKeepsSiblingsAtOneDepth) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"<a><b>1</b><c>2</c><d>3</d></a>", "<a>\n  <b>1</b>\n  <c>2</c>\n  <d>3</d>\n</a>\n"},
        {"<?xml version=\"1.0\"?>\r\n<a><b><c>x</c></b><e/><f>y</f></a>",
         "<?xml version=\"1.0\"?>\n<a>\n  <b>\n    <c>x</c>\n  </b>\n  <e/>\n  <f>y</f>\n</a>\n"},
        {"<p:a x=\"1\"><p:b>t &amp; u</p:b></p:a>", "<p:a x=\"1\">\n  <p:b>t &amp; u</p:b>\n</p:a>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndentXmlText(QString::fromUtf8(c.in)).toStdString(), c.out) << c.in;
}
