// TLS peers are verified: a server with a certificate nobody vouches for is refused, and the
// same server is accepted once the CA file the setting names vouches for it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/net/Http.h"
#include "engine/services/ServiceSettings.h"
#include "support/TempDir.h"

namespace sf {
namespace {

// A self-signed certificate for 127.0.0.1, made fresh for the test.
struct SelfSigned {
    // Both are owned here and freed in the destructor, so a server using them must not outlive
    // this object.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    SelfSigned() {
        key = EVP_RSA_gen(2048);
        cert = X509_new();
        // The version field counts from zero, so 2 means X.509 v3, the version that allows
        // extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until an hour from now, so a start time rounded to the second
        // cannot lie in the future.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // the certificate self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // The client matches an address in the URL against the IP entry here, and CA:TRUE lets the
        // certificate serve as its own authority.
        const char* extensions[][2] = {{"subjectAltName", "IP:127.0.0.1"}, {"basicConstraints", "critical,CA:TRUE"}};
        for (const auto& [extName, value] : extensions) {
            X509_EXTENSION* ext = X509V3_EXT_conf(nullptr, &ctx, extName, value);
            X509_add_ext(cert, ext, -1);
            // X509_add_ext stores a copy, so this one has to be freed.
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers every field set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    // Writes the certificate only, without the private key, which is all a CA file needs.
    bool WritePem(const std::string& path) const {
        std::FILE* f = std::fopen(path.c_str(), "w");
        if (!f) return false;
        const bool ok = PEM_write_X509(f, cert) == 1;
        std::fclose(f);
        return ok;
    }
};

HttpResponse Fetch(const std::string& url) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 5;
    auto task = Http::Send(request);
    // Blocks until the transfer ends, so no world or frame stepping is needed.
    Http::WaitForAll();
    return task->response();
}

TEST(HttpTls, AnUnvouchedCertificateIsRefusedAndTheCaFileSettingVouchesForIt) {
    ServiceSettings::Reset();
    SelfSigned identity;
    ASSERT_NE(identity.key, nullptr);
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // The port is bound before the thread starts, so the URL is already known; the wait below
    // makes sure requests find the server running.
    std::thread serving([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/";

    const HttpResponse refused = Fetch(url);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.status, 0);
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;

    const test::TempDir dir;
    const std::string caFile = (dir / "ca.pem").string();
    ASSERT_TRUE(identity.WritePem(caFile));
    // Only this setting changes between the two fetches, so it alone explains the different
    // result.
    ServiceSettings::Override("http.caFile", caFile);
    const HttpResponse accepted = Fetch(url);
    EXPECT_TRUE(accepted.ok()) << accepted.ErrorText();
    EXPECT_EQ(accepted.body, "hello");

    // The stop must come before the join, since the thread stays in its listen loop until then.
    server.stop();
    serving.join();
    ServiceSettings::Reset();
}

}  // namespace
}  // namespace sf
