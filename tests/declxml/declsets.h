#pragma once
// A single taxpayer's PIT-37 with its header and two amounts, calculated,
// and its declaration built from the embedded mapping (the preview tests'
// input). Failures of the build are test failures.
#include "declxml/declaration/declarationbuild.h"
#include "formmodel/document/formuldata.h"
#include "returnset.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace orv::test {

inline QByteArray SinglePit37Declaration() {
    ReturnSet set;
    set.Return(QStringLiteral("PIT37_20"), QStringLiteral("PIT37_20"));
    for (const auto& [b, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1", "5260001246"}, {"5", "31-12-2014"}, {"6", "01"}, {"9", "URZĄD SKARBOWY W BOLESŁAWCU"}, {"10", "01"},
             {"11", "KOWALSKI"}, {"12", "JAN"}, {"13", "01-02-1970"}, {"15", "DOLNOŚLĄSKIE"}, {"16", "BOLESŁAWIECKI"},
             {"17", "BOLESŁAWIEC"}, {"19", "1"}, {"21", "BOLESŁAWIEC"}, {"22", "59-700"}, {"23", "BOLESŁAWIEC"},
             {"37", "40000"}, {"41", "4000"}})
        set.Type(QStringLiteral("PIT37_20"), QString::fromLatin1(b), QString::fromUtf8(t));
    set.Calculate();
    TFormDataFunctions f;
    const DeclarationResult r = BuildDeclaration(set.Doc(QStringLiteral("PIT37_20")), LoadMapping(QStringLiteral("PIT37_20")), f);
    EXPECT_TRUE(r.ok()) << r.allLines().join(u'\n').toStdString();
    return r.xml.toUtf8();
}

} // namespace orv::test
