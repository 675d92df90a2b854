/*
 * Checks minisign key and signature parsing and verification, using keys made by a test fixture.
 * Public key files and signature files are parsed into MinisignPublicKey and MinisignSignature.
 * verify_minisign then checks a file against both, in either signature algorithm, covering the
 * file signature and the signature over the trusted comment. decode_base64 and malformed inputs
 * are tested apart, so parsing must refuse anything outside the strict format.
 */
#include "core/minisign_signature.h"

#include <gtest/gtest.h>

#include <optional>

#include "../support/minisign_fixture.h"

namespace kestrine::core {
namespace {

using testing::MinisignKeys;
using testing::SignatureForm;

// Two fixture key pairs are created once per suite and shared by its tests. keys_ signs the good
// cases, and other_keys_ signs files that must be refused.
class Minisign : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    keys_ = new MinisignKeys();
    other_keys_ = new MinisignKeys();
  }
  static void TearDownTestSuite() {
    delete keys_;
    delete other_keys_;
  }
  static MinisignPublicKey key() { return parse_minisign_public_key(keys_->public_key_file()).value(); }

  static MinisignKeys* keys_;
  static MinisignKeys* other_keys_;
};

MinisignKeys* Minisign::keys_ = nullptr;
MinisignKeys* Minisign::other_keys_ = nullptr;

TEST_F(Minisign, AcceptsBothSignatureFormsOfTheTool) {
  // The length of 20 (1 + 10 + 1 + 8 bytes) keeps the embedded NUL and everything after it, so the
  // signature must cover the whole buffer rather than a C string.
  const std::string package = std::string("\x7f" "ELF binary\0with nul", 20);
  for (SignatureForm form : {SignatureForm::Prehashed, SignatureForm::Legacy}) {
    Result<MinisignSignature> signature = parse_minisign_signature(keys_->sign(package, form));
    ASSERT_TRUE(signature.ok()) << signature.error().message;
    EXPECT_EQ(signature->algorithm,
              form == SignatureForm::Legacy ? MinisignAlgorithm::Legacy : MinisignAlgorithm::Prehashed);
    EXPECT_EQ(signature->trusted_comment, "kestrine test build");
    EXPECT_TRUE(verify_minisign(key(), *signature, package).ok());
  }
}

TEST_F(Minisign, RefusesAChangedFileInBothForms) {
  for (SignatureForm form : {SignatureForm::Prehashed, SignatureForm::Legacy}) {
    const MinisignSignature signature = parse_minisign_signature(keys_->sign("the build", form)).value();
    // A single changed letter must fail in both forms.
    const Result<void> verdict = verify_minisign(key(), signature, "the bUild");
    ASSERT_FALSE(verdict.ok());
    EXPECT_EQ(verdict.error().message, "the signature does not match the file");
  }
}

TEST_F(Minisign, RefusesASignatureByAnotherKey) {
  const MinisignSignature signature = parse_minisign_signature(other_keys_->sign("the build")).value();
  const Result<void> verdict = verify_minisign(key(), signature, "the build");
  ASSERT_FALSE(verdict.ok());
  EXPECT_NE(verdict.error().message.find("not with the trusted key"), std::string::npos);
}

TEST_F(Minisign, RefusesAnotherKeyThatClaimsTheTrustedKeyId) {
  MinisignSignature signature = parse_minisign_signature(other_keys_->sign("the build")).value();
  // Copying the trusted key id onto another key's signature gets past any lookup by id, so only
  // the cryptographic check can refuse it.
  signature.key_id = key().key_id;
  EXPECT_FALSE(verify_minisign(key(), signature, "the build").ok());
}

TEST_F(Minisign, RefusesAChangedTrustedComment) {
  std::string file = keys_->sign("the build", SignatureForm::Prehashed, "version 1.0.0+889");
  // Only the trusted comment changes and the file signature stays good, so the refusal must come
  // from the global signature over the comment.
  file.replace(file.find("889"), 3, "999");
  const MinisignSignature signature = parse_minisign_signature(file).value();
  const Result<void> verdict = verify_minisign(key(), signature, "the build");
  ASSERT_FALSE(verdict.ok());
  EXPECT_EQ(verdict.error().message, "the trusted comment's signature does not match");
}

TEST_F(Minisign, ReadsTheKeyLineAloneAndCarriageReturns) {
  std::string file = keys_->public_key_file();
  // The key line follows the first newline and is 56 characters long. It parses to the same key
  // without its comment line.
  const std::string key_line = file.substr(file.find('\n') + 1, 56);
  EXPECT_EQ(parse_minisign_public_key(key_line).value().key, key().key);

  std::string with_crlf = keys_->sign("the build");
  // Inserting \r before a \n moves that \n one place on, so the next search starts two past the
  // insert point and does not find the same newline again.
  for (std::size_t at = with_crlf.find('\n'); at != std::string::npos; at = with_crlf.find('\n', at + 2)) {
    with_crlf.insert(at, "\r");
  }
  EXPECT_TRUE(verify_minisign(key(), parse_minisign_signature(with_crlf).value(), "the build").ok());
}

TEST(DecodeBase64, ReadsOnlyTheStandardSpelling) {
  struct Case {
    std::string_view text;
    std::optional<std::string_view> bytes;
  };
  // Only the standard alphabet with exact padding is read. Missing padding, nonzero bits in the
  // padding, a trailing newline and the URL-safe characters - and _ are all refused.
  for (const auto& [text, bytes] : {Case{"", ""}, Case{"Zg==", "f"}, Case{"Zm9v", "foo"}, Case{"+/8=", "\xfb\xff"},
                                    Case{"Zm9", std::nullopt}, Case{"Zh==", std::nullopt}, Case{"Zm9v\n", std::nullopt},
                                    Case{"Zm-_", std::nullopt},
                                    // bytes beyond ASCII, which libsodium alone reads as digits
                                    Case{"Zm9\xff", std::nullopt}, Case{"\x80m9v", std::nullopt},
                                    Case{"\x8d\xec\xfbsignature", std::nullopt}}) {
    SCOPED_TRACE(text);
    const Result<std::string> decoded = decode_base64(text);
    EXPECT_EQ(decoded.ok(), bytes.has_value());
    if (decoded && bytes) EXPECT_EQ(*decoded, *bytes);
  }
}

TEST(MinisignParsing, RefusesWhatIsNotAKeyOrASignature) {
  for (std::string_view text : {"", "RWQ", "untrusted comment: x\nnot base64!\n", "a\nb\nc\n",
                                // a signature line where a key is expected
                                "RUTGgHwK0LeUP7UmjRRDIsjSoX12eMR9K2WtGHYVNNOJNyyvzlir5YlZHN9D/1xEISeZXSZwh0jW+cKLKLn45I/HNtfY24TUcQc="}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_minisign_public_key(text).ok());
  }
  const std::string sig_line =
      "RUTGgHwK0LeUP7UmjRRDIsjSoX12eMR9K2WtGHYVNNOJNyyvzlir5YlZHN9D/1xEISeZXSZwh0jW+cKLKLn45I/HNtfY24TUcQc=";
  const std::string global =
      "oHN8taT0/FzmhikbNXUkOEfL5oGnKl6ust/XCpCOAp71++APw/3h+kuroaqAnBO0fcX5CXIV+KGlpB/8mnuEBw==";
  // Each signature text lacks or breaks one required part: the global signature line, the trusted
  // comment prefix, the length of the signature or global line, or the algorithm.
  for (const std::string& text :
       {std::string(""), "untrusted comment: c\n" + sig_line + "\ntrusted comment: t\n",
        "untrusted comment: c\n" + sig_line + "\nno trusted comment\n" + global + "\n",
        "untrusted comment: c\n" + sig_line.substr(4) + "\ntrusted comment: t\n" + global + "\n",
        "untrusted comment: c\n" + sig_line + "\ntrusted comment: t\n" + global.substr(4) + "\n",
        // "Ex" is no algorithm minisign knows
        "untrusted comment: c\nRXTGgHwK0LeUP7UmjRRDIsjSoX12eMR9K2WtGHYVNNOJNyyvzlir5YlZHN9D/1xEISeZXSZwh0jW+cKLKLn45I/HNtfY24TUcQc=\n"
        "trusted comment: t\n" + global + "\n"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_minisign_signature(text).ok());
  }
}

}  // namespace
}  // namespace kestrine::core
