import { pageNames, pathSegment, routeTree } from './routeTree';

describe('routeTree', () => {
  it('nests folders, groups, parameters, layouts and the not-found route', () => {
    const tree = routeTree([
      '(tabs)/_layout',
      '(tabs)/(connect)/index',
      '(tabs)/circles',
      'circle/[id]/index',
      'circle/[id]/programme',
      'help/[topic]',
      '+not-found',
    ]);
    expect(tree).toEqual([
      { file: '+not-found', path: '*' },
      {
        layout: '(tabs)/_layout',
        children: [
          { file: '(tabs)/circles', path: 'circles' },
          { children: [{ file: '(tabs)/(connect)/index', index: true }] },
        ],
      },
      {
        path: 'circle',
        children: [
          {
            path: ':id',
            children: [
              { file: 'circle/[id]/index', index: true },
              { file: 'circle/[id]/programme', path: 'programme' },
            ],
          },
        ],
      },
      { path: 'help', children: [{ file: 'help/[topic]', path: ':topic' }] },
    ]);
  });

  it.each([
    ['[id]', ':id'],
    ['[...rest]', '*'],
    ['circles', 'circles'],
  ])('segment %s becomes %s', (segment, path) => expect(pathSegment(segment)).toBe(path));
});

describe('pageNames', () => {
  it.each([
    [
      '(tabs)/(connect)/index',
      ['index', '(connect)/index', '(tabs)/index', '(tabs)/(connect)/index'],
    ],
    ['(tabs)/circles', ['circles', '(tabs)/circles']],
    ['join/[token]', ['join/[token]']],
  ])('%s', (file, names) => expect(pageNames(file).sort()).toEqual([...names].sort()));
});
