#pragma once
#include <string>

namespace game {

// Small cryptographic helpers of the shared library (OpenSSL underneath).
class CryptographyUtils {
public:
    // AES-ECB with PKCS#7 over the UTF-8 text; the key is the UTF-8 bytes of keyString (16, 24
    // or 32 bytes). Base64 out. An unusable key gives the empty text and one error line.
    static std::string Encrypt(const std::string& toEncrypt, const std::string& keyString);
    // The reverse; any failure gives the empty text and one error line.
    static std::string Decrypt(const std::string& toDecrypt, const std::string& keyString);
    // `length` characters from a 64-character alphabet, drawn from a secure random source.
    // Throws std::invalid_argument("Expected nonce to have positive length") for length <= 0.
    static std::string GenerateRandomNonceString(int length);
    // SHA-256 of the UTF-8 bytes as 64 lowercase hexadecimal digits.
    static std::string GenerateSHA256NonceFromRawNonce(const std::string& rawNonce);
};

} // namespace game
