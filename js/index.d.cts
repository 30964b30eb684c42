// The types of the vormalin package for CommonJS: load() gives the package's exports.
declare const vormalin: {
  /** The package's exports, once its module is ready: `await require('vormalin').load()`. */
  load(): ReturnType<typeof import('./index.js').load>;
};
export = vormalin;
