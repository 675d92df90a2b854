import { providerEndpoint } from './endpoint';

const ICE = [{ urls: 'stun:stun.example:3478' }];

describe('provider endpoint', () => {
  it.each([
    ['http://127.0.0.1:8787', 'ws://127.0.0.1:8787/provider'],
    ['https://api.example', 'wss://api.example/provider'],
    ['https://api.example/base/', 'wss://api.example/base/provider'],
  ])('%s gives %s', (base, url) => {
    expect(providerEndpoint({ iceServers: ICE }, base)).toEqual({ url, iceServers: ICE });
  });
});
