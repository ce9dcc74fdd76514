#pragma once
// The kind of a document to send: how it is authorised and which service
// takes it.
namespace orv {

enum class TSignatureType { stCert_EDEK, stPIT_EDEK, stMPO_EDEK, stCert_UBD, stPIT_UBD, stMPO_UBD, stCertZ_UBD, stPITZ_UBD };

inline bool IsCertificateKind(TSignatureType k) {
    return k == TSignatureType::stCert_EDEK || k == TSignatureType::stCert_UBD || k == TSignatureType::stCertZ_UBD;
}

} // namespace orv
