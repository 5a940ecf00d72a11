/*
 * Encrypts and decrypts short texts with AES and produces random and hashed nonces. Encrypt and
 * Decrypt share one transform that differs only in a direction flag, with Base64 applied after
 * encryption and undone before decryption. Cipher failures end as an empty text and a log line,
 * whereas the random nonce generator throws. No state is kept between calls.
 */
#include "progress/CryptographyUtils.h"

#include "core/Base64.h"
#include "engine/core/Log.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace game {
namespace {
// The key's byte length alone selects the AES variant; a null result makes transform give up
// before it creates a context.
const EVP_CIPHER* cipherFor(std::size_t keyBytes) {
    switch (keyBytes) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: return nullptr;
    }
}

// Lets unique_ptr release the OpenSSL context on every return path of transform.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Runs the whole transform; nothing on failure.
std::optional<std::string> transform(const std::string& input, const std::string& key, bool encrypt) {
    const EVP_CIPHER* cipher = cipherFor(key.size());
    if (!cipher) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    auto k = reinterpret_cast<const unsigned char*>(key.data());
    // The null IV is fine because ECB mode uses none.
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, nullptr, encrypt ? 1 : 0) != 1) return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);  // PKCS#7
    // Padding adds 1 to 16 bytes, so 5 input bytes become 16 and 16 become 32; the extra 32 bytes
    // leave room for that.
    std::vector<unsigned char> out(input.size() + 32);
    int n1 = 0, n2 = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    // Writes the last block behind the n1 bytes already produced. When decrypting, this is where
    // an incomplete block or invalid padding is detected.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1) return std::nullopt;
    return std::string(reinterpret_cast<char*>(out.data()), static_cast<std::size_t>(n1 + n2));
}
} // namespace

std::string CryptographyUtils::Encrypt(const std::string& toEncrypt, const std::string& keyString) {
    auto r = transform(toEncrypt, keyString, true);
    if (!r) {
        engine::Log::error("CryptographyUtils: encryption failed (the key must be 16, 24 or 32 bytes)");
        return {};
    }
    return Base64Encode(*r);
}

std::string CryptographyUtils::Decrypt(const std::string& toDecrypt, const std::string& keyString) {
    auto bytes = Base64Decode(toDecrypt);
    // Input that is not valid Base64 skips the cipher and joins the same failure path as a bad
    // key.
    std::optional<std::string> r = bytes ? transform(*bytes, keyString, false) : std::nullopt;
    if (!r) {
        engine::Log::error("CryptographyUtils: decryption failed");
        return {};
    }
    return *r;
}

std::string CryptographyUtils::GenerateRandomNonceString(int length) {
    if (length <= 0) throw std::invalid_argument("Expected nonce to have positive length");
    static const char kCharset[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    unsigned char batch[16];
    while (static_cast<int>(out.size()) < length) {
        // Throws instead of continuing, because the batch has no usable content when the generator
        // fails.
        if (RAND_bytes(batch, sizeof batch) != 1) throw std::runtime_error("secure random source failed");
        for (unsigned char b : batch) {
            if (static_cast<int>(out.size()) >= length) break;
            // Values from 64 up would index past the alphabet and are dropped, which keeps the
            // characters equally likely. About a quarter of the bytes survive, so 32 characters
            // take roughly eight batches.
            if (b < 64) out += kCharset[b];
        }
    }
    return out;
}

std::string CryptographyUtils::GenerateSHA256NonceFromRawNonce(const std::string& rawNonce) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(rawNonce.data()), rawNonce.size(), digest);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        // The high half goes first, so the byte 0xA7 is written as a7.
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

} // namespace game
