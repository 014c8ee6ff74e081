// Anchor of the test-support library, so that it links while it is small.
namespace velmora_test_support {
void anchor() { }
} // namespace velmora_test_support
