// JavaScript the page program links (emcc --js-library): runtime helpers that SDL's Web
// Audio output calls from its own JavaScript, which the linker cannot see it needs.
mergeInto(LibraryManager.library, {
  quiz_web_runtime_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  quiz_web_runtime_deps: function () {},
});
