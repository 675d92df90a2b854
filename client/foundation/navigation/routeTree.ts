// Turns the route files under app/ into a nested route tree.
// Naming: "index" is a folder's own address; "[name]" a parameter; "(name)" a group that does not
// appear in the address; "_layout" wraps its folder's routes; "+not-found" takes unmatched addresses.

export interface RouteNode {
  /** The route file without extension, e.g. "(tabs)/(connect)/index"; absent for plain folders. */
  file?: string;
  /** The folder's layout file, when it has one. */
  layout?: string;
  path?: string;
  index?: boolean;
  children?: RouteNode[];
}

const isGroup = (segment: string) => /^\(.+\)$/.test(segment);

export function pathSegment(segment: string): string {
  const param = /^\[(\.\.\.)?(.+)\]$/.exec(segment);
  if (!param) return segment;
  return param[1] ? '*' : `:${param[2]}`;
}

interface Folder {
  files: string[];
  folders: Map<string, Folder>;
}

function collect(files: readonly string[]): Folder {
  const root: Folder = { files: [], folders: new Map() };
  for (const file of files) {
    const parts = file.split('/');
    const name = parts.pop()!;
    let folder = root;
    for (const part of parts) {
      let next = folder.folders.get(part);
      if (!next) folder.folders.set(part, (next = { files: [], folders: new Map() }));
      folder = next;
    }
    folder.files.push(name);
  }
  return root;
}

function nodesOf(folder: Folder, prefix: string): RouteNode[] {
  const nodes: RouteNode[] = [];
  for (const name of folder.files) {
    if (name === '_layout') continue;
    const file = prefix + name;
    if (name === 'index') nodes.push({ file, index: true });
    else if (name === '+not-found') nodes.push({ file, path: '*' });
    else nodes.push({ file, path: pathSegment(name) });
  }
  for (const [name, sub] of folder.folders) {
    const children = nodesOf(sub, `${prefix}${name}/`);
    const node: RouteNode = { children };
    if (sub.files.includes('_layout')) node.layout = `${prefix}${name}/_layout`;
    if (!isGroup(name)) node.path = pathSegment(name);
    nodes.push(node);
  }
  return nodes;
}

/** Route files are given relative to app/ without extension ("circle/[id]/index"). */
export function routeTree(files: readonly string[]): RouteNode[] {
  return nodesOf(collect(files), '');
}

/** Every address of a route file with and without each of its groups, for the static pages. */
export function pageNames(file: string): string[] {
  let names = [''];
  for (const segment of file.split('/')) {
    const joined = names.map((name) => (name ? `${name}/${segment}` : segment));
    names = isGroup(segment) ? [...names, ...joined] : joined;
  }
  return [...new Set(names)];
}
