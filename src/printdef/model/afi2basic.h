#pragma once
// The AFI2 object model's base: class registers (which element makes which
// object and how its values are typed), reference-counted objects, owned
// components, managers with their error lists, and lists by ID.
#include "printdef/model/afi2syntax.h"
#include "printdef/model/afi2xml.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <typeinfo>
#include <vector>

namespace orv::afi2 {

class TAFI2Basic;
using TAFI2BasicClass = const std::type_info*;

template <class T>
TAFI2BasicClass ClassOf()
{
    return &typeid(T);
}

struct TRegisteredVal {
    QStringList names; // upper case
    int id = 0;
    uint16_t type = vtEmpty;
};

class TAFI2ClassesRegister {
public:
    using Factory = std::function<TAFI2Basic*()>;

    void RegisterClass(TAFI2BasicClass cls, Factory create, const QStringList& names);
    template <class T>
    void RegisterClass(const QStringList& names)
    {
        RegisterClass(ClassOf<T>(), [] { return new T; }, names);
    }
    void RegisterValuesKey(TAFI2BasicClass cls, int id, const QStringList& names, uint16_t type);

    // A new object of the first class with this key name; null when none.
    TAFI2Basic* CreateByKeyName(const QString& keyName) const;
    QString KeyNameByClass(TAFI2BasicClass cls) const;
    int ValueIDByName(TAFI2BasicClass cls, const QString& name) const;
    uint16_t ValueTypeByName(TAFI2BasicClass cls, const QString& name) const;
    QString ValueNameByID(TAFI2BasicClass cls, int id) const;
    bool IsValueKey(TAFI2BasicClass cls, const QString& name) const;

private:
    struct Entry {
        TAFI2BasicClass cls;
        Factory create;
        QStringList names;
        std::vector<TRegisteredVal> values;
    };
    const Entry* find(TAFI2BasicClass cls) const;
    const TRegisteredVal* findValue(TAFI2BasicClass cls, const QString& name) const;
    std::vector<Entry> FEntries;
};

// The three registers of the process, filled on first use.
const TAFI2ClassesRegister& AFI2DocumentRegister();
const TAFI2ClassesRegister& AFI2DesignRegister();
const TAFI2ClassesRegister& AFI2DataRegister();

// Shortest name, the first registered among equals.
QString ShortestName(const QStringList& names);

class TAFI2Basic {
public:
    TAFI2Basic() = default;
    TAFI2Basic(const TAFI2Basic&) = delete;
    TAFI2Basic& operator=(const TAFI2Basic&) = delete;
    virtual ~TAFI2Basic() = default;

    TAFI2BasicClass ClassRef() const { return &typeid(*this); }

    virtual void AddErr(const QString& /*errText*/) {}
    virtual bool AddParamValues(const QString& /*symbol*/, const TVariants& /*values*/) { return true; }
    virtual void Clear() {}
    virtual bool GetParamValues(int /*index*/, QString& /*symbol*/, TVariants& /*values*/, bool& /*isNull*/)
    {
        return false;
    }
    virtual bool LoadFromNode(TAFI2XMLParser& /*parser*/, const TXmlNode* /*node*/) { return true; }
    // The register the class's own value keys are in.
    virtual const TAFI2ClassesRegister& ValueRegister() const { return AFI2DesignRegister(); }

    // Loads from the first class element below the root.
    virtual bool LoadFromStrings(const QString& text);
    // One child element taken as a value element of this object.
    bool LoadParamsFromNode(const TXmlNode* node, const TAFI2ClassesRegister& reg);

    int32_t _AddRef() { return ++FRef; }
    int32_t _ReleaseRef() { return --FRef; }
    int32_t RefCount() const { return FRef; }

private:
    int32_t FRef = 0;
};

void SafeAddRef(TAFI2Basic* obj);
// Drops a reference; frees and answers null when unused and asked to.
TAFI2Basic* ReleaseAFI2Object(TAFI2Basic* obj, bool freeWhenUnused);

// A counted hold on an AFI2 object.
template <class T>
class TAFI2Ref {
public:
    TAFI2Ref() = default;
    explicit TAFI2Ref(T* p) : FPtr(p) { SafeAddRef(FPtr); }
    TAFI2Ref(const TAFI2Ref& o) : TAFI2Ref(o.FPtr) {}
    TAFI2Ref& operator=(const TAFI2Ref& o)
    {
        TAFI2Ref tmp(o);
        std::swap(FPtr, tmp.FPtr);
        return *this;
    }
    ~TAFI2Ref() { reset(); }
    void reset(T* p = nullptr)
    {
        SafeAddRef(p);
        T* old = std::exchange(FPtr, p);
        if (old)
            ReleaseAFI2Object(old, true);
    }
    T* get() const { return FPtr; }
    T* operator->() const { return FPtr; }
    explicit operator bool() const { return FPtr != nullptr; }

private:
    T* FPtr = nullptr;
};

class TAFI2IDBasic : public TAFI2Basic {
public:
    int ID() const { return FID; }
    virtual void SetID(int id) { FID = id; }
    bool LoadFromNode(TAFI2XMLParser& parser, const TXmlNode* node) override;

protected:
    int FID = 0;
};

enum class TOperation { opInsert, opRemove };

class TAFI2BasicComponent : public TAFI2IDBasic {
public:
    using TNotificationEvent = std::function<void(TAFI2BasicComponent* sender, TAFI2BasicComponent* component,
                                                  TOperation operation)>;

    explicit TAFI2BasicComponent(TAFI2BasicComponent* owner = nullptr);
    ~TAFI2BasicComponent() override;

    TAFI2BasicComponent* Owner() const { return FOwner; }
    const std::vector<TAFI2BasicComponent*>& Components() const { return FComponents; }
    // Takes a child made without owner.
    void InsertComponent(TAFI2BasicComponent* child);
    void FreeNotification(TAFI2BasicComponent* component);
    void RemoveFreeNotification(TAFI2BasicComponent* component);
    virtual void Notification(TAFI2BasicComponent* component, TOperation operation);
    TNotificationEvent OnNotification;

private:
    void removeChild(TAFI2BasicComponent* child);
    std::vector<TAFI2BasicComponent*> FComponents;
    std::vector<TAFI2BasicComponent*> FFreeNotifies;
    TAFI2BasicComponent* FOwner = nullptr;
};

class TAFI2BasicManager : public TAFI2BasicComponent {
public:
    using TAFI2BasicComponent::TAFI2BasicComponent;
    void AddErr(const QString& errText) override { FErrors << errText; }
    const QStringList& ErrorsList() const { return FErrors; }
    QStringList& ErrorsList() { return FErrors; }
    int NewID();
    void RegisterID(int id)
    {
        if (id > FMaxID)
            FMaxID = id;
    }

protected:
    // The highest ID already in use, asked before the first NewID.
    virtual int ComputeMaxID() const { return 0; }

private:
    QStringList FErrors;
    int FMaxID = 0;
    bool FMaxIDComputed = false;
};

// Objects by ID, in insertion order, each holding a reference.
class TAFI2IDBasicList {
public:
    TAFI2IDBasicList() = default;
    TAFI2IDBasicList(const TAFI2IDBasicList&) = delete;
    TAFI2IDBasicList& operator=(const TAFI2IDBasicList&) = delete;
    ~TAFI2IDBasicList() { Clear(); }

    int Add(TAFI2IDBasic* obj);
    void Clear();
    int Count() const { return static_cast<int>(FIDList.size()); }
    void Delete(int index);
    int IndexOf(const TAFI2IDBasic* obj) const;
    TAFI2IDBasic* ItemByID(int id) const;
    int Remove(TAFI2IDBasic* obj);
    TAFI2IDBasic* Items(int index) const { return FIDList.at(index); }
    void SetItems(int index, TAFI2IDBasic* obj);

private:
    std::vector<TAFI2IDBasic*> FIDList;
};

// The loading of children every container follows: a child naming a class
// of `reg` is made and loaded and offered to `take` (false: misplaced); any
// other child is tried as a value element and, failing that, `unknown`.
void LoadChildren(TAFI2Basic& self, TAFI2XMLParser& parser, const TXmlNode* node,
                  const TAFI2ClassesRegister& reg,
                  const std::function<bool(TAFI2Basic* child, const TXmlNode* childNode)>& take,
                  const std::function<void(const TXmlNode* childNode)>& misplaced,
                  const std::function<void(const TXmlNode* childNode)>& unknown,
                  const std::function<void(TAFI2Basic* child)>& prepare = {});

} // namespace orv::afi2
