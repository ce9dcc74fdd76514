#pragma once
// Reference-counted base objects of the module interfaces (the print
// module's interface objects derive from them). An object lives while
// interface references or its children hold it and deletes itself, once,
// when the last reference goes. A new object starts with no reference;
// TInterfaceRef (or MakeInterfaced) takes the first.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <type_traits>
#include <utility>

namespace orv {

constexpr int kS_OK = 0;
constexpr int kE_NOINTERFACE = static_cast<int>(0x80004002u);

class IInterface {
public:
    virtual int _AddRef() = 0;
    virtual int _Release() = 0;

protected:
    virtual ~IInterface() = default;
};

// An interface reference: takes a reference while it points at an object.
template <class T>
class TInterfaceRef {
public:
    TInterfaceRef() = default;
    explicit TInterfaceRef(T* p) : FPtr(p)
    {
        if (FPtr)
            FPtr->_AddRef();
    }
    TInterfaceRef(const TInterfaceRef& other) : TInterfaceRef(other.FPtr) {}
    // A reference to a class converts to one of its interfaces.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TInterfaceRef(const TInterfaceRef<U>& other) : TInterfaceRef(other.get())
    {
    }
    TInterfaceRef(TInterfaceRef&& other) noexcept : FPtr(std::exchange(other.FPtr, nullptr)) {}
    TInterfaceRef& operator=(TInterfaceRef other) noexcept
    {
        std::swap(FPtr, other.FPtr);
        return *this;
    }
    ~TInterfaceRef() { reset(); }

    void reset()
    {
        if (T* p = std::exchange(FPtr, nullptr))
            p->_Release();
    }
    T* get() const { return FPtr; }
    T* operator->() const { return FPtr; }
    T& operator*() const { return *FPtr; }
    explicit operator bool() const { return FPtr != nullptr; }

private:
    T* FPtr = nullptr;
};

template <class T, class... Args>
TInterfaceRef<T> MakeInterfaced(Args&&... args)
{
    return TInterfaceRef<T>(new T(std::forward<Args>(args)...));
}

class TWekt3LibInterfacedObject : public virtual IInterface {
public:
    TWekt3LibInterfacedObject() = default;
    TWekt3LibInterfacedObject(const TWekt3LibInterfacedObject&) = delete;
    TWekt3LibInterfacedObject& operator=(const TWekt3LibInterfacedObject&) = delete;
    // Destroying an object that references still hold is a fault of the
    // caller (asserted in debug builds).
    ~TWekt3LibInterfacedObject() override;

    int _AddRef() override;
    // At 0 the object deletes itself; a release while it is already being
    // destroyed only answers the count.
    int _Release() override;
    int RefCount() const { return FRefCount.load(); }

    // kS_OK and a reference when the object implements I, else
    // kE_NOINTERFACE and an empty reference.
    template <class I>
    int QueryInterface(TInterfaceRef<I>& Obj)
    {
        I* p = dynamic_cast<I*>(this);
        Obj = TInterfaceRef<I>(p);
        return p ? kS_OK : kE_NOINTERFACE;
    }

private:
    std::atomic<int> FRefCount{0};
    std::atomic<bool> FIsDestroyed{false};
};

// Dispatch-style base: the four dispatch methods succeed and do nothing,
// so no late-bound automation is offered.
class TWekt3AutoObjectNoCOM : public TWekt3LibInterfacedObject {
public:
    virtual int GetIDsOfNames(const QStringList& Names, QList<int>& DispIDs);
    virtual int GetTypeInfo(int Index, int LocaleID);
    virtual int GetTypeInfoCount(int& Count);
    virtual int Invoke(int DispID, const QVariantList& Params, QVariant& Result);
};

// The error list an interface object reports, its own lines first, then
// its parent's.
class IBase : public virtual IInterface {
public:
    virtual int ErrorCount() = 0;
    virtual void ErrorsClear() = 0;
    // The error number of line Index; 0 outside the lines.
    virtual int Get_Errors(int Index) = 0;
};

class TWekt3MainObjectNOCOM : public TWekt3AutoObjectNoCOM, public IBase {
public:
    // Registers with the parent (which the child then keeps alive) unless
    // noParentRef is set.
    explicit TWekt3MainObjectNOCOM(TWekt3MainObjectNOCOM* Parent = nullptr, bool noParentRef = false);
    // Unregisters from the parent; the children are not freed.
    ~TWekt3MainObjectNOCOM() override;

    // Each child holds one reference on this object.
    int AddObj(TWekt3LibInterfacedObject* obj);
    // Drops the child and its reference; a child not listed is ignored.
    void RemoveObj(TWekt3LibInterfacedObject* obj);
    TWekt3LibInterfacedObject* GetObjects(int Index) const;
    int ObjectCount() const { return static_cast<int>(FObjList.size()); }
    TWekt3MainObjectNOCOM* Parent() const { return FParent; }

    // Adds the line "ErrID=texts joined by blanks" unless an equal line
    // (case-insensitive) is there.
    void AddError(int ErrID, const QStringList& Params);
    void AddError(int ErrID);
    const QStringList& ErrorLines() const { return FErrors; }

    int ErrorCount() override;
    void ErrorsClear() override;
    int Get_Errors(int Index) override;

private:
    QStringList FErrors;
    QList<TWekt3LibInterfacedObject*> FObjList;
    TWekt3MainObjectNOCOM* FParent = nullptr;
    bool noParentRef = false;
};

} // namespace orv
