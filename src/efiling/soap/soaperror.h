#pragma once
// Errors of the e-filing engine as its window shows them: 1 signing
// failed, 2 the service answered without a usable status, 3 no answer at
// all (the window offers a retry for that one).
#include <QString>

#include <memory>

namespace orv {

class IError {
public:
    virtual ~IError() = default;
    virtual int GetId() const = 0;
    virtual QString GetText() const = 0;
};
using IErrorPtr = std::shared_ptr<const IError>;

class TError final : public IError {
public:
    TError(int id, QString text) : FId(id), FText(std::move(text)) {}
    int GetId() const override { return FId; }
    QString GetText() const override { return FText; }
    static IErrorPtr Make(int id, const QString& text) { return std::make_shared<TError>(id, text); }

private:
    int FId;
    QString FText;
};

enum : int { kErrSigning = 1, kErrBadAnswer = 2, kErrNoAnswer = 3 };

} // namespace orv
