import type { ComponentType } from 'react';
import { useRouteError, type RouteObject } from 'react-router';
import { accessGroupOf } from './accessGroups';
import { Guard } from './Guard';
import { routeTree, type RouteNode } from './routeTree';

type RouteModule = { default: ComponentType };
export type RouteLoaders = Record<string, () => Promise<RouteModule>>;

// Every route file of app/, loaded when its screen is first shown.
const appFiles = import.meta.glob<RouteModule>('../../app/**/*.tsx');

function fileName(globKey: string): string {
  return globKey.replace(/^.*?\/app\//, '').replace(/\.tsx$/, '');
}

function guardedLoader(file: string, load: () => Promise<RouteModule>) {
  const group = accessGroupOf(file);
  return async () => {
    const { default: Screen } = await load();
    const Component = () => (
      <Guard group={group} file={file}>
        <Screen />
      </Guard>
    );
    return { Component };
  };
}

function toRouteObject(
  node: RouteNode,
  loaders: Record<string, () => Promise<RouteModule>>,
): RouteObject {
  const file = node.file ?? node.layout;
  const lazy = file ? guardedLoader(file, loaders[file]!) : undefined;
  const children = node.children?.map((child) => toRouteObject(child, loaders));
  const handle = file ? { group: accessGroupOf(file) } : undefined;
  if (node.index) return { index: true, lazy, handle };
  return { path: node.path, lazy, handle, children };
}

// While the first screen's code arrives, the ground colour of the page shows through.
const Blank = () => null;

// The router catches what a screen throws, and what its code's loading throws, and would show its
// own error page; handing the error on lets the app's ScreenErrorBoundary show its fallback.
function HandOnRouteError(): null {
  throw useRouteError();
}

export function routesFrom(loaders: RouteLoaders): RouteObject[] {
  const byFile = Object.fromEntries(
    Object.entries(loaders).map(([key, load]) => [fileName(key), load]),
  );
  const children = routeTree(Object.keys(byFile)).map((node) => toRouteObject(node, byFile));
  return [{ id: 'root', HydrateFallback: Blank, ErrorBoundary: HandOnRouteError, children }];
}

export const appRoutes = (): RouteObject[] => routesFrom(appFiles);
